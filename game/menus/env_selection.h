#pragma once
// EnvSelection: the environment panel of the menu flow. It shows the hunting ground the chosen
// mode plays in (one card a ground, the saved "Mode" picks it) and records no choice; its
// buttons move the flow forward (the last forward move starts the level) or back, each after an
// interstitial.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class AudioClip;
class GameObject;
class MenuLoader;
class Text;

class EnvSelection : public Behaviour {
public:
    Ref<Text> cashTxt;
    Ref<MenuLoader> _menuLoader;
    std::vector<Ref<GameObject>> Grounds;  // one card a hunting ground
    std::vector<int> GroundOfMode;         // by mode: the index in Grounds of where it plays

    void OnEnable() override;
    void Start() override;

    void Play();
    void OnPressBackBtn();
    void PlaySound(Ref<AudioClip> clip);

private:
    void FindMenuLoader();
    void ShowGround();
};

}  // namespace sj
