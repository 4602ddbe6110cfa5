#pragma once
// LevelSelection_mine: the level panel of the menu flow. Numbered level buttons of the chosen
// mode, open up to "UnlockedLevels" + mode; one video unlock of the next locked level per visit
// of the menu scene; the tapped level is saved as "CurrentLevel".
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class AudioClip;
class Button;
class GameObject;
class MenuLoader;
class Text;

class LevelSelection_mine : public Behaviour {
public:
    static inline ClassWide<Ref<LevelSelection_mine>> instance;

    Ref<Text> CashTxt;
    std::vector<Ref<GameObject>> Levels;  // a button each; child 1: the lock, child 2: the video badge
    Ref<GameObject> glowObj;
    Ref<Button> Playbtn;
    int _mode = 0;
    int tappedLevel = 0;  // the level button tapped last: what Play starts
    int currentLevel = 0;
    bool isAlreadyAvailed = false;
    Ref<MenuLoader> _menuLoader;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void CheckLevels();
    void OnPress_SelectLevel(int n);
    void OnPress_Play();
    void OnPress_Back();
    void ShowRewardedVideoForLevel();
    void VideoShown_UnlockNextLevel();  // the unlock-level video was watched
    void PlaySound(Ref<AudioClip> clip);

private:
    GameObject* Level(int index) const;  // nullptr past the buttons
    int LastLevel() const;
    int SavedUnlocked(int mode, bool report) const;
    bool CanUnlockByVideo() const;
};

}  // namespace sj
