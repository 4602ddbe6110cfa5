#include "game/level/game_manager_mine.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "game/ads/medation_calling.h"
#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "game/level/ui_manager.h"
#include "game/npc/hunter_handler.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "game/util/utility_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/packages/minimap.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/simple_path_follower.h"
#include "platform/packages/typewriter.h"
#include "platform/packages/waypoint_path.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<GameManager_Mine>("GameManager_Mine");

void Register(TypeBuilder<GameManager_Mine>& t) {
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
    t.Op("PowerUps", &GameManager_Mine::PowerUps);
    t.Op("TurnButtons", &GameManager_Mine::TurnButtons);
    t.Op("SpeedUp", &GameManager_Mine::SpeedUp);
    t.Op("BoostAttack", &GameManager_Mine::BoostAttack);
    t.Op("Invisiblemode", &GameManager_Mine::Invisiblemode);
    t.Op("PowerAttack", &GameManager_Mine::PowerAttack);
}


namespace {

// A saved choice comes from a file the player can edit: outside the list, the nearest entry.
int Nearest(int value, int count) { return std::clamp(value, 0, count - 1); }

template <class T>
T* Live(const ClassWide<Ref<T>>& wide) {
    return wide.get().get();
}

void SetActive(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void GameManager_Mine::Awake() {
    instance = Ref<GameManager_Mine>(this);
    currentMode = Prefs::GetInt(keys::Mode);
    if (modes.empty()) return;  // Start says so and stays inert
    const int mode = Nearest(currentMode, static_cast<int>(modes.size()));
    if (mode != currentMode)
        Log::Warning("Saved Mode " + std::to_string(currentMode) + " is not a mode of this scene; playing mode " +
                     std::to_string(mode));
    currentMode = mode;
}

void GameManager_Mine::Start() {
    Started = false;
    currentLevel = Prefs::GetInt(keys::CurrentLevel);
    ClampChoices();
    if (inert_) return;
    Assign_MissionSpawnPoints();
    PlayerCreate();
    ShowTutorial();
    Log::Info("level" + std::to_string(currentLevel) + "1");
    if (UtilityManager* audio = Live(UtilityManager::instance)) PlayMusic(audio->GameplaySfx);
}

void GameManager_Mine::ClampChoices() {
    if (modes.empty()) {
        Log::Warning("The play scene has no modes; no level is played");
        inert_ = true;
        return;
    }
    const int levels = static_cast<int>(modes[currentMode].AllLevels.size());
    if (levels == 0) {
        Log::Warning("Mode " + std::to_string(currentMode) + " has no levels; no level is played");
        inert_ = true;
        return;
    }
    const int level = Nearest(currentLevel, levels);
    if (level != currentLevel)
        Log::Warning("Saved CurrentLevel " + std::to_string(currentLevel) + " is not a level of mode " +
                     std::to_string(currentMode) + "; playing level " + std::to_string(level));
    currentLevel = level;
    if (CurrentLevelData()->All.empty()) {
        Log::Warning("Level " + std::to_string(currentLevel) + " of mode " + std::to_string(currentMode) +
                     " has no stages; no level is played");
        inert_ = true;
        return;
    }
    if (Playerlist.empty()) {
        Log::Warning("The play scene has no Playerlist; no level is played");
        inert_ = true;
        return;
    }
    // Only an animal the player owns is played: a saved choice outside the list, or of an animal
    // not bought, falls back to the first one, which every player owns.
    const int saved = Prefs::GetInt(keys::CurrentPlayer);
    const bool listed = saved >= 0 && saved < static_cast<int>(Playerlist.size());
    currentPlayer_ = listed && (saved == 0 || Prefs::GetInt(keys::PlayerOwned(saved)) == 1) ? saved : 0;
    if (currentPlayer_ != saved)
        Log::Warning("Saved CurrentPlayer " + std::to_string(saved) +
                     (listed ? " is an animal not owned" : " is not an animal of Playerlist") + "; playing animal 0");
}

Level* GameManager_Mine::CurrentLevelData() {
    if (currentMode < 0 || currentMode >= static_cast<int>(modes.size())) return nullptr;
    auto& levels = modes[currentMode].AllLevels;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return nullptr;
    return &levels[currentLevel];
}

Objective* GameManager_Mine::CurrentStage() {
    Level* level = CurrentLevelData();
    if (!level || Progress < 0 || Progress >= static_cast<int>(level->All.size())) return nullptr;
    return &level->All[Progress];
}

int GameManager_Mine::StageCount() {
    const Level* level = CurrentLevelData();
    return level ? static_cast<int>(level->All.size()) : 0;
}

void GameManager_Mine::Assign_MissionSpawnPoints() {
    if (currentMode >= static_cast<int>(ModePrefab.size()) || !ModePrefab[currentMode]) return;
    Transform* levelObject = ModePrefab[currentMode]->transform().GetChild(currentLevel);
    if (!levelObject) return;
    Level& level = *CurrentLevelData();
    auto& first = level.All[0].AsociatedObjects;
    for (int i = 0; i < static_cast<int>(first.size()) && i < levelObject->childCount(); ++i)
        first[i].SpawnPoint = Ref<Transform>(levelObject->GetChild(i));
    level.Levelobj = Ref<GameObject>(&levelObject->gameObject());
    level.Levelobj->SetActive(true);
}

void GameManager_Mine::PlayerCreate() {
    if (inert_) return;
    for (const auto& animal : Playerlist) SetActive(animal, false);
    Player = Playerlist[currentPlayer_];
    if (!Player) return;
    Player->SetActive(true);
    PlayerSKM = Ref<SkinnedMeshRenderer>(Player->GetComponentInChildren<SkinnedMeshRenderer>());
    const auto& spawns = modes[currentMode].PlayerSpawnPionts;
    if (currentLevel < static_cast<int>(spawns.size()) && spawns[currentLevel])
        Player->transform().SetPositionAndRotation(spawns[currentLevel]->position(), spawns[currentLevel]->rotation());
    if (auto* damage = Player->GetComponent<DamageGiver>()) damage->Deducthealth = CurrentLevelData()->consumeHealth;
    if (auto* hunter = Player->GetComponent<HunterHandler>()) hunter->SetEnabled(true);
    // The map is hidden until play begins: it must know the animal before it is first shown.
    if (auto* map = FindObjectOfType<Minimap>(true)) map->player = Ref<Transform>(&Player->transform());
}

void GameManager_Mine::ShowTutorial() {
    if (inert_) return;
    UiManager* ui = Live(UiManager::instance);
    if (!ui || !ui->TutorialText) return;
    GameObject& text = *ui->TutorialText;
    if (Transform* panel = text.transform().parent()) panel->gameObject().SetActive(true);
    if (auto* typewriter = text.GetComponent<Typewriter>()) {
        typewriter->Clear();
        typewriter->Type(CurrentLevelData()->MissionStatement, 0.1f);
    }
}

void GameManager_Mine::CloseAllTutorials() {
    if (inert_) return;
    UiManager* ui = Live(UiManager::instance);
    if (ui) {
        SetActive(ui->fadeinOut, false);
        if (ui->TutorialText) {
            if (auto* typewriter = ui->TutorialText->GetComponent<Typewriter>()) typewriter->Clear();
            if (Transform* panel = ui->TutorialText->transform().parent()) panel->gameObject().SetActive(false);
        }
    }
    // The mode actually played: the saved one unless it had no entry in this scene.
    if (currentMode != 0 || currentLevel != 0 || isC_Tutorialshown || !ui || !ui->ControlsTutorial) {
        SetActive(Player, true);
        Play();
        return;
    }
    ui->ControlsTutorial->SetActive(true);
    isC_Tutorialshown = true;
}

void GameManager_Mine::CloseControlTutorial() {
    if (inert_) return;
    if (UiManager* ui = Live(UiManager::instance)) SetActive(ui->ControlsTutorial, false);
    SetActive(Player, true);
    Play();
}

void GameManager_Mine::Play() {
    if (inert_) return;
    MedationCalling::pacing->LevelStarted();
    InitObjeiveMech();
    if (UiManager* ui = Live(UiManager::instance)) ui->ShowUi();
}

void GameManager_Mine::InitObjeiveMech() {
    Started = true;
    Progress = 0;
    fading = true;
    fadeIn = true;
    stageStartKills_ = currentKills;
    Level& level = *CurrentLevelData();
    Objective& stage = level.All[0];
    if (stage.type == ObjectiveTypes::Kill) Enemies = static_cast<int>(stage.AsociatedObjects.size());
    if (level.isNPCs) SetActive(NPCsParent, true);
    const int paths = static_cast<int>(path.size());
    for (const AssociatedObject& entry : stage.AsociatedObjects) {
        if (!entry.AObject) continue;
        const Transform& at = entry.SpawnPoint ? *entry.SpawnPoint : entry.AObject->transform();
        GameObject& copy = Instantiate(*entry.AObject, at.position(), at.rotation());
        if (auto* follower = copy.GetComponent<PathFollower>(); follower && paths > 0) {
            // The last path is never drawn: a path of its own for the simple followers.
            follower->path = path[Random::Range(0, paths - 1)];
            follower->speed = Random::Range(2.0f, 7.0f);
            follower->moveToPath = true;
        }
        if (auto* simple = copy.GetComponent<SimplePathFollower>(); simple && currentLevel < paths)
            simple->path = path[currentLevel];
        auto* health = copy.GetComponent<NpcHealthManager>();
        if (auto* clips = copy.GetComponent<Animation>(); clips && health && !health->isDolphin)
            (*clips)["Eating"].speed = Random::Range(0.5f, 1.3f);
        if (auto* animator = copy.GetComponent<Animator>()) animator->SetFloat("speed", Random::Range(0.5f, 1.3f));
        if (health) health->ItemOflevel = true;
        copy.SetActive(true);
    }
}

void GameManager_Mine::Update() {
    if (!Started) return;
    if (fading) {
        if (fadeIn) FadingIn();
        else if (fadeOut) FadingOut();
    }
    if (refill_SU) Refill_speedUpPower();
    if (refill_BA) Refill_boostAttackPower();
    if (refill_Inv) Refill_invisiblePower();
    if (refill_PA) Refill_PowerAttack();
}

void GameManager_Mine::FadingIn() {
    if (!toFade) return;
    if (toFade->color.a < 1) {
        toFade->color.a += Time::deltaTime();
        return;
    }
    fadeIn = false;
    fadeOut = true;
    OutOfViewProcess();
}

void GameManager_Mine::FadingOut() {
    if (!toFade) return;
    if (toFade->color.a > 0) {
        toFade->color.a -= Time::deltaTime();
        return;
    }
    fadeOut = fading = fadeIn = false;
    toFade->gameObject().SetActive(false);
}

void GameManager_Mine::OutOfViewProcess() {
    Level* level = CurrentLevelData();
    Objective* stage = CurrentStage();
    if (!level || !stage) return;
    // Objects of the stage just ended that are marked go with it (a gate, a decoy).
    if (Progress > 0)
        for (const AssociatedObject& entry : level->All[Progress - 1].AsociatedObjects)
            if (entry.DisableOnNext) SetActive(entry.AObject, false);
    for (const AssociatedObject& entry : stage->AsociatedObjects)
        if (entry.DisableOnNext) SetActive(entry.AObject, false);
    for (const AssociatedObject& entry : stage->AsociatedObjects) SetActive(entry.AObject, true);
    if (stage->type != ObjectiveTypes::Kill) return;
    // Targets of the first stage are out from the start: one eaten during the opening fade stays eaten.
    Enemies = static_cast<int>(stage->AsociatedObjects.size()) - (currentKills - stageStartKills_);
    if (UiManager* ui = Live(UiManager::instance)) {
        if (ui->TotalKill) ui->TotalKill->text = std::to_string(stage->AsociatedObjects.size());
        if (ui->Kill) ui->Kill->text = std::to_string(currentKills);
    }
}

void GameManager_Mine::EnemyKilled() {
    // Only a target of a running Kill stage counts; a late report (a second finish, a body
    // bitten after the stage ended) changes nothing.
    const Objective* stage = CurrentStage();
    if (!Started || Enemies <= 0 || !stage || stage->type != ObjectiveTypes::Kill) return;
    --Enemies;
    ++currentKills;
    UiManager* ui = Live(UiManager::instance);
    if (ui && ui->Kill) ui->Kill->text = std::to_string(currentKills);
    if (Enemies > 0) return;
    ++Progress;
    stageStartKills_ = currentKills;
    if (Progress >= StageCount()) {
        if (ui) ui->SuccessPannel();
        return;
    }
    StartStageSwitch();
}

void GameManager_Mine::StartStageSwitch() {
    if (toFade) toFade->gameObject().SetActive(true);
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

void GameManager_Mine::Progressed() {
    if (inert_) return;
    // A won level stays won: holding its last place (or reaching it again) ends nothing more.
    if (Progress >= StageCount()) return;
    ++Progress;
    Log::Info("prog" + std::to_string(Progress));
    // The stage ended without its kills: its remaining targets no longer count.
    Enemies = 0;
    stageStartKills_ = currentKills;
    PlayerCreate();
    if (Progress < StageCount()) {
        ShowTutorial();
        StartStageSwitch();
        return;
    }
    // The last stage: no mission text over the win (closing it would start the level again).
    Log::Info("proggg" + std::to_string(Progress));
    if (UiManager* ui = Live(UiManager::instance)) ui->SuccessPannel();
}

void GameManager_Mine::skyboxOn(int sky) {
    Log::Info("sky" + std::to_string(sky));
    if (sky < 0 || sky >= static_cast<int>(otherskybox.size())) {
        Log::Warning("otherskybox has no sky " + std::to_string(sky) + "; the sky stays as it is");
        return;
    }
    RenderSettings::skybox = otherskybox[sky];
}

void GameManager_Mine::level_caseScenerio() {
    PlayerCreate();
    ShowTutorial();
}

void GameManager_Mine::PlayMusic(const Ref<AudioClip>& _clip) {
    UtilityManager* audio = Live(UtilityManager::instance);
    if (!audio) return;
    // At the player's saved volumes, not full: a level start or a restart keeps the settings.
    audio->PlaybgMusic(_clip, SavedVolume(keys::Music));
    audio->ApplySavedVolumes();
}

void GameManager_Mine::PlaySound(const Ref<AudioClip>& clip) {
    if (UtilityManager* audio = Live(UtilityManager::instance)) audio->playSoundsfx(clip);
}

void GameManager_Mine::PlayEffect() {
    if (ParticleEffect && Player)
        Instantiate(*ParticleEffect, Player->transform().position(), Quaternion::Euler(-90, 0, 0));
    if (UtilityManager* audio = Live(UtilityManager::instance)) PlaySound(audio->powerUpsSfx);
}

// ---- power-ups ----------------------------------------------------------------------------------

namespace {

constexpr float kPowerSpeed = 8;
constexpr float kBoostDamage = 30;
constexpr double kPowerAttackTime = 3;
constexpr float kRefillPerSecond = 0.05f;  // full in 20 s of game time
const char* const kRoutines[] = {"SpeedUp", "BoostAttack", "Invisiblemode", "PowerAttack"};

// The charge image of a power-up button: on its first child.
Image* ChargeImage(const GameObject& button) {
    const Transform* child = button.transform().GetChild(0);
    return child ? child->gameObject().GetComponent<Image>() : nullptr;
}

// The clip that shows the speed-up: the alligator runs, the others walk faster.
void SetMoveClipSpeed(float speed) {
    AlligatorController* controller = Live(AlligatorController::instance);
    if (!controller || !controller->LegacyAnim) return;
    (*controller->LegacyAnim)[controller->isAlligator ? "run" : "walk"].speed = speed;
}

}  // namespace

void GameManager_Mine::PowerUps(int value) {
    PlayEffect();
    if (value >= 0 && value < static_cast<int>(std::size(kRoutines))) StartRoutine(kRoutines[value]);
    temp = value;
}

void GameManager_Mine::TurnButtons(bool On) {
    for (int i = 0; i < static_cast<int>(PowerUpsbtn.size()); ++i) {
        if (!PowerUpsbtn[i]) continue;
        auto* button = PowerUpsbtn[i]->GetComponent<Button>();
        if (!button) continue;
        if (!On) {
            button->interactable = false;
            continue;
        }
        const Image* fill = ChargeImage(*PowerUpsbtn[i]);
        if (i != temp && fill && fill->fillAmount() == 1.0f) button->interactable = true;
    }
}

Image* GameManager_Mine::Charge(int button) {
    if (button >= static_cast<int>(PowerUpsbtn.size()) || !PowerUpsbtn[button]) {
        Log::Warning("PowerUpsbtn has no button " + std::to_string(button) + "; its charge is left alone");
        return nullptr;
    }
    Image* fill = ChargeImage(*PowerUpsbtn[button]);
    if (!fill)
        Log::Warning("Power-up button " + std::to_string(button) + " has no charge image on its first child");
    return fill;
}

void GameManager_Mine::SetCharge(int button, float amount) {
    if (Image* fill = Charge(button)) fill->SetFillAmount(amount);
}

void GameManager_Mine::ShowPowerTimer(bool on) {
    if (UiManager* ui = Live(UiManager::instance)) SetActive(ui->Timer, on);
}

Routine GameManager_Mine::SpeedUp() {
    const Ref<AlligatorController> mover(Player ? Player->GetComponent<AlligatorController>() : nullptr);
    const float run = mover ? mover->runSpeed : 0;
    const float move = mover ? mover->moveSpeed : 0;
    if (mover) mover->runSpeed = mover->moveSpeed = kPowerSpeed;
    SetCharge(0, 0);
    Log::Info("Speed up by 50%");
    isSpeedupActive = true;
    TurnButtons(false);
    ShowPowerTimer(true);
    SetMoveClipSpeed(1.5f);
    co_await Wait(SpeedupTime);

    SetMoveClipSpeed(1);
    ShowPowerTimer(false);
    TurnButtons(true);
    if (mover) {
        mover->runSpeed = run;
        mover->moveSpeed = move;
    }
    isSpeedupActive = false;
    refill_SU = true;
    StopRoutine("SpeedUp");
}

Routine GameManager_Mine::BoostAttack() {
    const Ref<DamageGiver> giver(Player ? Player->GetComponent<DamageGiver>() : nullptr);
    const float damage = giver ? giver->Damage : 0;
    if (giver) giver->Damage = kBoostDamage;
    SetCharge(1, 0);
    TurnButtons(false);
    Log::Info("Attack power increased");
    isboostAttack = true;
    ShowPowerTimer(true);
    co_await Wait(BoostAttackTime);

    ShowPowerTimer(false);
    if (giver) giver->Damage = damage;
    TurnButtons(true);
    refill_BA = true;
    isboostAttack = false;
    StopRoutine("BoostAttack");
}

Routine GameManager_Mine::Invisiblemode() {
    // Without an invisibility material the animal keeps its look; the rest of the power-up runs.
    const Ref<SkinnedMeshRenderer> skin = InvisibleMat ? PlayerSKM : Ref<SkinnedMeshRenderer>();
    const Ref<Material> seen(skin ? skin->sharedMaterial() : nullptr);
    if (skin) skin->SetSharedMaterial(InvisibleMat.get());
    isInvisible = true;
    ShowPowerTimer(true);
    if (Player) Player->SetTag("Untagged");
    Log::Info("Invisibility Activated");
    SetCharge(2, 0);
    TurnButtons(false);
    // Wildlife does not notice an invisible animal either.
    const Ref<HunterHandler> hunter(Player ? Player->GetComponent<HunterHandler>() : nullptr);
    const float scareDist = hunter ? hunter->scareDist : 0;
    if (hunter) hunter->scareDist = 0;
    co_await Wait(invisibilityTime);

    if (hunter) hunter->scareDist = scareDist;
    ShowPowerTimer(false);
    if (skin) skin->SetSharedMaterial(seen.get());
    isInvisible = false;
    if (Player) Player->SetTag("Player");
    TurnButtons(true);
    refill_Inv = true;
    StopRoutine("Invisiblemode");
}

Routine GameManager_Mine::PowerAttack() {
    Log::Info("Power Attack");
    if (Player) Player->SetTag("Untagged");
    isPowerAttack = true;
    TurnButtons(false);
    SetCharge(3, 0);
    // The animal's sphere trigger: enemies that touch it while the power attack runs are hit.
    if (auto* reach = Player ? Player->GetComponent<SphereCollider>() : nullptr) reach->SetEnabled(true);
    co_await Wait(kPowerAttackTime);

    isPowerAttack = false;
    if (auto* reach = Player ? Player->GetComponent<SphereCollider>() : nullptr) reach->SetEnabled(false);
    if (Player) Player->SetTag("Player");
    TurnButtons(true);
    refill_PA = true;
    StopRoutine("PowerAttack");
}

// One refill step of a power-up button: full in 20 s of game time, usable again when full.
void GameManager_Mine::RefillButton(int button, bool& refilling) {
    Image* fill = Charge(button);
    if (!fill) {
        refilling = false;  // nothing to fill: said once, not every frame
        return;
    }
    fill->SetFillAmount(fill->fillAmount() + Time::deltaTime() * kRefillPerSecond);
    if (fill->fillAmount() != 1.0f) return;
    if (auto* b = PowerUpsbtn[button]->GetComponent<Button>()) b->interactable = true;
    refilling = false;
}

void GameManager_Mine::Refill_speedUpPower() { RefillButton(0, refill_SU); }
void GameManager_Mine::Refill_boostAttackPower() { RefillButton(1, refill_BA); }
void GameManager_Mine::Refill_invisiblePower() { RefillButton(2, refill_Inv); }
void GameManager_Mine::Refill_PowerAttack() { RefillButton(3, refill_PA); }

}  // namespace sj
