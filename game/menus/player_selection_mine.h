#pragma once
// PlayerSelection_mine: the animal panel of the menu flow. Browse the animals one at a time, see
// each one's card, buy a locked one with "Cash", and choose the one to play ("CurrentPlayer").
// The first animal is always owned.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class AudioClip;
class GameObject;
class MenuLoader;
class Text;

class PlayerSelection_mine : public Behaviour {
public:
    std::vector<Ref<GameObject>> AllPlayers;
    std::vector<int> Prices;
    std::vector<Ref<GameObject>> PlayerSpecs;
    Ref<Text> Cash;
    Ref<Text> PlayerCost;  // its parent is the price tag
    Ref<Text> MessageTxt;
    Ref<GameObject> LockObj;
    Ref<GameObject> NextBtn;
    Ref<GameObject> PrevBtn;
    Ref<GameObject> PlayBtn;
    Ref<GameObject> BuyBtn;
    Ref<MenuLoader> _menuLoader;
    int _currentPlayer = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void PlayerSpecifications();
    void OnPress_Next();
    void OnPress_Previous();
    void CheckPurchaseStatus();
    void OnPress_BuyPlayeritem();
    void DisableMsg();
    void OnPress_Play();
    void OnPress_Back();
    void OnPress_WatchVideo();
    void PlaySound(Ref<AudioClip> clip);

private:
    int Count() const;  // animals
    int Price() const;  // of the animal shown
};

}  // namespace sj
