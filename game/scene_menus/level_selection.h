#pragma once
// LevelSelection: the level grid of the scene-based menus: fifteen buttons for the active mode
// ("Mode"), unlocked up to "UnlockedLevel" + mode, a pulsing highlight on the tapped button, a
// play button that hands the mode's scene to the loading screen, free coins, unlocking the next
// level, and the one-time notice when the sixth level of mode 0 or 1 opens the next mode.
#include <string>
#include <vector>

#include "game/common/scene_names.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class AudioSource;
class Text;

class LevelSelection : public Behaviour {
public:
    static constexpr int kLevels = 15;
    static constexpr int kModes = 3;

    static inline ClassWide<Ref<LevelSelection>> instance;

    Ref<GameObject> loading;  // the loading screen: activating it starts the load
    Ref<GameObject> ModeUnlocked;
    Ref<Text> ModeText;
    // By level index. Each holds a Button, a PulseTween and at least three children: 0 shown
    // when unlocked, 2 the next-level marker.
    std::vector<Ref<GameObject>> levelsHolder;
    std::string MegaRampMode = scenes::GamePlay;  // played in modes 0 and 1
    std::string InfiniteMode = scenes::GamePlay;  // played in mode 2
    Ref<Text> TotalEarning;
    Ref<AudioSource> SoundSource;
    Ref<AudioSource> MUSIC;
    int unlockLevelNum = 0;  // the highest unlocked level of the active mode

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void LoadLevel(int levelNum);
    void Play();
    void backbtn();
    void Freecash();
    void UnlockNextLevel();

    void UnlockLevels(int num);
    void Gameplay(const std::string& name);

    // "Mode" and "UnlockedLevel" + mode as the grid can use them: outside values are taken as
    // the nearest valid one, with a log line.
    static int SavedMode();
    static int SavedUnlockedLevel(int mode);

private:
    GameObject* LevelButton(int index) const;  // null outside levelsHolder
    int mode_ = 0;                             // "Mode" as read when the grid became active
};

}  // namespace sj
