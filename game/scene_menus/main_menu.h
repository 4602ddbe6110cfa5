#pragma once
// MainMenu: the title screen of the scene-based menus: a play button that loads the shop a second
// later, sound and music sliders, settings and exit panels and the coin balance ("Cash"). The
// volumes are the saved ones (full when none is saved yet) and follow the sliders at once.
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class AsyncOperation;
class AudioSource;
class Slider;
class Text;

class MainMenu : public Behaviour {
public:
    Ref<GameObject> LoadingImage;  // may be absent
    Ref<AudioSource> BGMusic;
    std::shared_ptr<AsyncOperation> async;  // the load the play button started
    Ref<Slider> soundBar;
    Ref<Slider> MusicBar;
    Ref<GameObject> exitPanel;
    Ref<AudioSource> buttontap;
    Ref<GameObject> SettingsPannel;
    Ref<Text> Playercash;  // may be absent
    // False until the first title screen of this run has saved full volumes where none was saved.
    static inline ClassWide<bool> soundset{false};

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayButtonMethod();
    void SettingPannelMethod();
    void CloseDailogue(const Ref<GameObject>& gm);
    void GameExit();
    void Yes();
    void AdShow();
    void RateUS() {}
    void MoreGames() {}

    // Waits a second, then loads `scene` in the background; it replaces this one when ready.
    Routine LoadScene(std::string scene);

private:
    void ApplyVolumes();  // the saved volumes on this screen's sources and the audio manager's
};

}  // namespace sj
