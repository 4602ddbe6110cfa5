#pragma once
// EnvSelection: the environment panel of the menu flow. It records no choice; its buttons move
// the flow forward (the last forward move starts the level) or back, each after an interstitial.
#include "platform/core/behaviour.h"

namespace sj {

class AudioClip;
class MenuLoader;
class Text;

class EnvSelection : public Behaviour {
public:
    Ref<Text> cashTxt;
    Ref<MenuLoader> _menuLoader;

    void Start() override;

    void Play();
    void OnPressBackBtn();
    void PlaySound(Ref<AudioClip> clip);

private:
    void FindMenuLoader();
};

}  // namespace sj
