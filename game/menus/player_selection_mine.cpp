#include "game/menus/player_selection_mine.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<PlayerSelection_mine>("PlayerSelection_mine", [](auto& t) {
    t.Field("AllPlayers", &PlayerSelection_mine::AllPlayers);
    t.Field("Prices", &PlayerSelection_mine::Prices);
    t.Field("PlayerSpecs", &PlayerSelection_mine::PlayerSpecs);
    t.Field("Cash", &PlayerSelection_mine::Cash).Required();
    t.Field("PlayerCost", &PlayerSelection_mine::PlayerCost).Required();
    t.Field("MessageTxt", &PlayerSelection_mine::MessageTxt).Required();
    t.Field("LockObj", &PlayerSelection_mine::LockObj).Required();
    t.Field("NextBtn", &PlayerSelection_mine::NextBtn).Required();
    t.Field("PrevBtn", &PlayerSelection_mine::PrevBtn).Required();
    t.Field("PlayBtn", &PlayerSelection_mine::PlayBtn).Required();
    t.Field("BuyBtn", &PlayerSelection_mine::BuyBtn).Required();
    t.Field("_currentPlayer", &PlayerSelection_mine::_currentPlayer);
    t.Op("PlayerSpecifications", &PlayerSelection_mine::PlayerSpecifications);
    t.Op("OnPress_Next", &PlayerSelection_mine::OnPress_Next);
    t.Op("OnPress_Previous", &PlayerSelection_mine::OnPress_Previous);
    t.Op("CheckPurchaseStatus", &PlayerSelection_mine::CheckPurchaseStatus);
    t.Op("OnPress_BuyPlayeritem", &PlayerSelection_mine::OnPress_BuyPlayeritem);
    t.Op("DisableMsg", &PlayerSelection_mine::DisableMsg);
    t.Op("OnPress_Play", &PlayerSelection_mine::OnPress_Play);
    t.Op("OnPress_Back", &PlayerSelection_mine::OnPress_Back);
    t.Op("OnPress_WatchVideo", &PlayerSelection_mine::OnPress_WatchVideo);
    t.Op("PlaySound", &PlayerSelection_mine::PlaySound);
});

void PlayerSelection_mine::Awake() {}
void PlayerSelection_mine::OnEnable() {}
void PlayerSelection_mine::Update() {}
void PlayerSelection_mine::PlayerSpecifications() {}
void PlayerSelection_mine::OnPress_Next() {}
void PlayerSelection_mine::OnPress_Previous() {}
void PlayerSelection_mine::CheckPurchaseStatus() {}
void PlayerSelection_mine::OnPress_BuyPlayeritem() {}
void PlayerSelection_mine::DisableMsg() {}
void PlayerSelection_mine::OnPress_Play() {}
void PlayerSelection_mine::OnPress_Back() {}
void PlayerSelection_mine::OnPress_WatchVideo() {}
void PlayerSelection_mine::PlaySound(Ref<AudioClip>) {}

}  // namespace sj
