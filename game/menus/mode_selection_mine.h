#pragma once
// ModeSelection_Mine: the mode panel of the menu flow. Shows which modes are open ("UnlockMode"
// + index is exactly 1, or the scene's own look), highlights the tapped one and saves it as
// "Mode" when the player goes on.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class AudioClip;
class Button;
class GameObject;
class MenuLoader;
class Text;

class ModeSelection_Mine : public Behaviour {
public:
    std::vector<Ref<GameObject>> Modes;  // a button each; the third child is the lock badge
    std::vector<Ref<GameObject>> Locks;
    Ref<Text> CoinsTxt;
    Ref<GameObject> glowObj;
    Ref<Button> PlayBtn;
    Ref<MenuLoader> _menuLoader;
    int temp = 0;

    void OnEnable() override;

    void CheckModesStatus();
    void ModeSelect(int index);
    void OnPress_Play();
    void OnPress_Back();
    void PlaySound(Ref<AudioClip> clip);
};

}  // namespace sj
