#include "game/level/game_manager_mine.h"

#include "game/level/pref_keys.h"
#include "game/level/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/packages/waypoint_path.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/image.h"

namespace sj {

const bool GameManager_Mine::registered_ = RegisterComponent<GameManager_Mine>("GameManager_Mine", [](auto& t) {
    t.Field("modes", &GameManager_Mine::modes);
    t.Field("toFade", &GameManager_Mine::toFade);
    t.Field("ModePrefab", &GameManager_Mine::ModePrefab);
    t.Field("currentLevel", &GameManager_Mine::currentLevel);
    t.Field("currentMode", &GameManager_Mine::currentMode);
    t.Field("Progress", &GameManager_Mine::Progress);
    t.Field("Enemies", &GameManager_Mine::Enemies);
    t.Field("currentKills", &GameManager_Mine::currentKills);
    t.Field("otherskybox", &GameManager_Mine::otherskybox);
    t.Field("Playerlist", &GameManager_Mine::Playerlist);
    t.Field("Player", &GameManager_Mine::Player);
    t.Field("playercamera", &GameManager_Mine::playercamera);
    t.Field("PlayerMat", &GameManager_Mine::PlayerMat);
    t.Field("path", &GameManager_Mine::path);
    t.Field("NPCsParent", &GameManager_Mine::NPCsParent);
    t.Field("PowerUpsbtn", &GameManager_Mine::PowerUpsbtn);
    t.Field("InvisibleMat", &GameManager_Mine::InvisibleMat);
    t.Field("invisibilityTime", &GameManager_Mine::invisibilityTime);
    t.Field("SpeedupTime", &GameManager_Mine::SpeedupTime);
    t.Field("BoostAttackTime", &GameManager_Mine::BoostAttackTime);
    t.Field("ParticleEffect", &GameManager_Mine::ParticleEffect);
    t.Field("MainCamera", &GameManager_Mine::MainCamera);
    t.Field("isInvisible", &GameManager_Mine::isInvisible);
    t.Field("isPowerAttack", &GameManager_Mine::isPowerAttack);
    t.Field("isboostAttack", &GameManager_Mine::isboostAttack);
    t.Field("isSpeedupActive", &GameManager_Mine::isSpeedupActive);
    t.Op("PlayerCreate", &GameManager_Mine::PlayerCreate);
    t.Op("ShowTutorial", &GameManager_Mine::ShowTutorial);
    t.Op("Play", &GameManager_Mine::Play);
    t.Op("EnemyKilled", &GameManager_Mine::EnemyKilled);
    t.Op("Progressed", &GameManager_Mine::Progressed);
    t.Op("skyboxOn", &GameManager_Mine::skyboxOn);
    t.Op("level_caseScenerio", &GameManager_Mine::level_caseScenerio);
    t.Op("PlayEffect", &GameManager_Mine::PlayEffect);
    t.Op("CloseAllTutorials", &GameManager_Mine::CloseAllTutorials);
    t.Op("CloseControlTutorial", &GameManager_Mine::CloseControlTutorial);
});

void GameManager_Mine::Awake() {}
void GameManager_Mine::Start() {}
void GameManager_Mine::Update() {}
void GameManager_Mine::PlayerCreate() {}
void GameManager_Mine::ShowTutorial() {}
void GameManager_Mine::Play() {}
void GameManager_Mine::EnemyKilled() {}
void GameManager_Mine::Progressed() {}
void GameManager_Mine::skyboxOn(int) {}
void GameManager_Mine::level_caseScenerio() {}
void GameManager_Mine::PlayMusic(const Ref<AudioClip>&) {}
void GameManager_Mine::PlaySound(const Ref<AudioClip>&) {}
void GameManager_Mine::PlayEffect() {}
void GameManager_Mine::CloseAllTutorials() {}
void GameManager_Mine::CloseControlTutorial() {}
Level* GameManager_Mine::CurrentLevelData() { return nullptr; }
Objective* GameManager_Mine::CurrentStage() { return nullptr; }
void GameManager_Mine::Assign_MissionSpawnPoints() {}
void GameManager_Mine::InitObjeiveMech() {}
void GameManager_Mine::OutOfViewProcess() {}
void GameManager_Mine::FadingIn() {}
void GameManager_Mine::FadingOut() {}
void GameManager_Mine::ClampChoices() {}

}  // namespace sj
