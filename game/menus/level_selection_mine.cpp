#include "game/menus/level_selection_mine.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<LevelSelection_mine>("LevelSelection_mine", [](auto& t) {
    t.Field("CashTxt", &LevelSelection_mine::CashTxt).Required();
    t.Field("Levels", &LevelSelection_mine::Levels);
    t.Field("glowObj", &LevelSelection_mine::glowObj).Required();
    t.Field("Playbtn", &LevelSelection_mine::Playbtn).Required();
    t.Field("_mode", &LevelSelection_mine::_mode);
    t.Field("tempno", &LevelSelection_mine::tempno);
    t.Field("currentLevel", &LevelSelection_mine::currentLevel);
    t.Field("isAlreadyAvailed", &LevelSelection_mine::isAlreadyAvailed);
    t.Op("CheckLevels", &LevelSelection_mine::CheckLevels);
    t.Op("OnPress_SelectLevel", &LevelSelection_mine::OnPress_SelectLevel);
    t.Op("OnPress_Play", &LevelSelection_mine::OnPress_Play);
    t.Op("OnPress_Back", &LevelSelection_mine::OnPress_Back);
    t.Op("ShowRewardedVideoForLevel", &LevelSelection_mine::ShowRewardedVideoForLevel);
    t.Op("VideoShown_UnlockNextLevel", &LevelSelection_mine::VideoShown_UnlockNextLevel);
    t.Op("PlaySound", &LevelSelection_mine::PlaySound);
});

void LevelSelection_mine::Awake() {}
void LevelSelection_mine::OnEnable() {}
void LevelSelection_mine::Update() {}
void LevelSelection_mine::CheckLevels() {}
void LevelSelection_mine::OnPress_SelectLevel(int) {}
void LevelSelection_mine::OnPress_Play() {}
void LevelSelection_mine::OnPress_Back() {}
void LevelSelection_mine::ShowRewardedVideoForLevel() {}
void LevelSelection_mine::VideoShown_UnlockNextLevel() {}
void LevelSelection_mine::PlaySound(Ref<AudioClip>) {}

}  // namespace sj
