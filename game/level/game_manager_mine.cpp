/*
 * Runs one level from the saved choices to the win. Awake settles the mode and listens for events;
 * Start settles the level and animal, places the animal and shows the mission text. Closing that
 * text leads through Play to InitObjeiveMech, which sets out the first stage and begins a fade.
 * Update drives the fade, and at full cover OutOfViewProcess brings in the stage that Progress
 * points to. EnemyKilled and Progressed move Progress on and publish LevelWon after the last
 * stage. If the catalogue cannot supply a level, inert_ keeps play from starting.
 */
#include "game/level/game_manager_mine.h"

#include <algorithm>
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
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/image.h"

namespace sj {

static const bool registered = RegisterComponent<GameManager_Mine>("GameManager_Mine");

// Bindings find fields and operations by these strings, odd spellings included
// (level_caseScenerio, InvisibleMat). Changing a string breaks the data that names it, even when
// the member itself is renamed to match.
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

void SetActive(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void GameManager_Mine::Awake() {
    instance = Ref<GameManager_Mine>(this);
    BecomeCurrent(*this);
    heard_.Listen<VictimKilled>(*this, [this](const VictimKilled& e) {
        if (e.target) EnemyKilled();
    });
    heard_.Listen<AnimalEating>(*this, [this](const AnimalEating& e) { SetEatingCamera(e.eating); });
    currentMode = Prefs::GetInt(keys::Mode);
    // Without modes, Nearest would call std::clamp with the range 0 to -1, which it does not
    // allow.
    if (modes.empty()) return;  // Start says so and stays inert
    const int mode = Nearest(currentMode, static_cast<int>(modes.size()));
    if (mode != currentMode)
        Log::Warning("Saved Mode " + std::to_string(currentMode) + " is not a mode of this scene; playing mode " +
                     std::to_string(mode));
    currentMode = mode;
}

// The order matters: currentLevel is read before ClampChoices corrects it, and the calls after
// that index by the corrected choices. Started stays false until Play, so Update neither fades nor
// refills while the mission text is up.
void GameManager_Mine::Start() {
    Started = false;
    currentLevel = Prefs::GetInt(keys::CurrentLevel);
    ClampChoices();
    if (inert_) return;
    Assign_MissionSpawnPoints();
    PlayerCreate();
    ShowTutorial();
    // Prints the level number with a 1 after it: level 3 appears as "level31".
    Log::Info("level" + std::to_string(currentLevel) + "1");
    if (UtilityManager* audio = UtilityManager::instance.live()) PlayMusic(audio->GameplaySfx);
}

// Checks things in the order they are used, so each test guards the indexing after it: modes,
// levels of the mode, stages of the level, animals. The first one found empty sets inert_ and
// leaves the rest unchecked. Only members are corrected; the saved values stay as they were.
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
    // With 10 levels, a saved 12 becomes 9 and a saved -1 becomes 0.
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
    // In a list of 4, a saved 2 is played only if its PlayerOwned entry is 1, while 0 needs no
    // such entry. For a saved 7, `listed` is false and ownership is not looked up.
    currentPlayer_ = listed && (saved == 0 || Prefs::GetInt(keys::PlayerOwned(saved)) == 1) ? saved : 0;
    if (currentPlayer_ != saved)
        Log::Warning("Saved CurrentPlayer " + std::to_string(saved) +
                     (listed ? " is an animal not owned" : " is not an animal of Playerlist") + "; playing animal 0");
}

// The pointer leads into `modes` itself: writes through it change the catalogue, and it holds only
// while those lists are not resized. It is null when either index is out of range.
Level* GameManager_Mine::CurrentLevelData() {
    if (currentMode < 0 || currentMode >= static_cast<int>(modes.size())) return nullptr;
    auto& levels = modes[currentMode].AllLevels;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(levels.size())) return nullptr;
    return &levels[currentLevel];
}

// After the last stage Progress equals the stage count and this gives null, one of the tests by
// which EnemyKilled ignores late reports.
Objective* GameManager_Mine::CurrentStage() {
    Level* level = CurrentLevelData();
    if (!level || Progress < 0 || Progress >= static_cast<int>(level->All.size())) return nullptr;
    return &level->All[Progress];
}

int GameManager_Mine::StageCount() {
    const Level* level = CurrentLevelData();
    return level ? static_cast<int>(level->All.size()) : 0;
}

// Pairs the level object's children with the first stage's objects by order, child 0 for object 0,
// up to the shorter of the two. Objects left over keep the SpawnPoint they had. It has to run
// before InitObjeiveMech, which places the copies by these points.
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

// Switches the whole list off before the chosen animal on, so no other one stays active.
// Progressed and level_caseScenerio call it again, which puts the animal back at the level's spawn
// point; with no such point it stays where it is.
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

// The panel is the text's parent and is shown before typing begins. Earlier text is cleared first,
// since this runs again when Progressed starts another stage.
void GameManager_Mine::ShowTutorial() {
    if (inert_) return;
    UiManager* ui = UiManager::instance.live();
    if (!ui || !ui->TutorialText) return;
    GameObject& text = *ui->TutorialText;
    if (Transform* panel = text.transform().parent()) panel->gameObject().SetActive(true);
    if (auto* typewriter = text.GetComponent<Typewriter>()) {
        typewriter->Clear();
        typewriter->Type(CurrentLevelData()->MissionStatement, 0.1f);
    }
}

// On the first level of the first mode the controls tutorial comes between mission text and play:
// this call shows it and returns, and CloseControlTutorial starts play. Once isC_Tutorialshown is
// set, or when the UI or the tutorial object is missing, the call goes straight to Play.
void GameManager_Mine::CloseAllTutorials() {
    if (inert_) return;
    UiManager* ui = UiManager::instance.live();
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
    if (UiManager* ui = UiManager::instance.live()) SetActive(ui->ControlsTutorial, false);
    SetActive(Player, true);
    Play();
}

void GameManager_Mine::Play() {
    if (inert_) return;
    MedationCalling::pacing->LevelStarted();
    InitObjeiveMech();
    if (UiManager* ui = UiManager::instance.live()) ui->ShowUi();
}

// The first stage is set out at once, not at full cover like later ones: copies go to their spawn
// points now, while the fade begun here has yet to reach OutOfViewProcess. Enemies must therefore
// be set here already, or EnemyKilled would ignore a target eaten in the meantime.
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
        // Level 2 uses path[2]; when there are too few paths the follower keeps the one it has.
        if (auto* simple = copy.GetComponent<SimplePathFollower>(); simple && currentLevel < paths)
            simple->path = path[currentLevel];
        auto* health = copy.GetComponent<NpcHealthManager>();
        // Random speeds keep the copies from moving in step. Dolphins are left out, as
        // CheckCatalogue does not ask them for an "Eating" clip.
        if (auto* clips = copy.GetComponent<Animation>(); clips && health && !health->isDolphin)
            (*clips)["Eating"].speed = Random::Range(0.5f, 1.3f);
        if (auto* animator = copy.GetComponent<Animator>()) animator->SetFloat("speed", Random::Range(0.5f, 1.3f));
        if (health) health->ItemOflevel = true;
        // Comes last, so a copy of an inactive original has its path, speeds and ItemOflevel set
        // before it is first enabled.
        copy.SetActive(true);
    }
}

void GameManager_Mine::Update() {
    if (!Started) return;
    if (fading) {
        if (fadeIn) FadingIn();
        else if (fadeOut) FadingOut();
    }
    powerUps_.Refill();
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

// When alpha is 0 or below, the flags are cleared and the image is switched off, so
// StartStageSwitch has to switch it on again for the next fade.
void GameManager_Mine::FadingOut() {
    if (!toFade) return;
    if (toFade->color.a > 0) {
        toFade->color.a -= Time::deltaTime();
        return;
    }
    fadeOut = fading = fadeIn = false;
    toFade->gameObject().SetActive(false);
}

// Called once alpha has reached 1, so objects vanish and appear behind the full image. A Progress
// past the last stage gives no stage, and nothing is changed or published.
void GameManager_Mine::OutOfViewProcess() {
    Level* level = CurrentLevelData();
    Objective* stage = CurrentStage();
    if (!level || !stage) return;
    // Objects of the stage just ended that are marked go with it (a gate, a decoy).
    if (Progress > 0)
        for (const AssociatedObject& entry : level->All[Progress - 1].AsociatedObjects)
            if (entry.DisableOnNext) SetActive(entry.AObject, false);
    // The next loop switches these on again, so a marked object of the new stage ends active like
    // the rest.
    for (const AssociatedObject& entry : stage->AsociatedObjects)
        if (entry.DisableOnNext) SetActive(entry.AObject, false);
    for (const AssociatedObject& entry : stage->AsociatedObjects) SetActive(entry.AObject, true);
    const bool kill = stage->type == ObjectiveTypes::Kill;
    // With 5 targets, currentKills at 7 and stageStartKills_ at 5, two were eaten during the fade
    // and Enemies becomes 3. A stage of another type has no targets, and Enemies is left alone.
    const int targets = kill ? static_cast<int>(stage->AsociatedObjects.size()) : 0;
    // Targets of the first stage are out from the start: one eaten during the opening fade stays eaten.
    if (kill) Enemies = targets - (currentKills - stageStartKills_);
    // The last value is the kill total to reach: 5 kills before the stage and 3 targets give 8.
    Publish(StageChanged{Progress, kill, targets, currentKills, stageStartKills_ + targets});
}

void GameManager_Mine::EnemyKilled() {
    // Only a target of a running Kill stage counts; a late report (a second finish, a body
    // bitten after the stage ended) changes nothing.
    const Objective* stage = CurrentStage();
    // Enemies stays 0 from the end of one stage until OutOfViewProcess fills it for the next, so
    // kills during the fade to full cover are ignored too.
    if (!Started || Enemies <= 0 || !stage || stage->type != ObjectiveTypes::Kill) return;
    --Enemies;
    ++currentKills;
    // Published before the stage is judged, so the last kill is announced ahead of LevelWon.
    Publish(KillCounted{currentKills});
    if (Enemies > 0) return;
    ++Progress;
    // Kills up to here belong to the ended stage; without this new baseline OutOfViewProcess would
    // subtract them from the next stage's targets.
    stageStartKills_ = currentKills;
    if (Progress >= StageCount()) {
        Publish(LevelWon{});
        return;
    }
    StartStageSwitch();
}

// Fades towards full cover from whatever alpha the image has. Clearing fadeOut drops a fade-out
// that is still running, so the switch waits for full cover again.
void GameManager_Mine::StartStageSwitch() {
    if (toFade) toFade->gameObject().SetActive(true);
    fading = true;
    fadeIn = true;
    fadeOut = false;
}

// Ends the current stage whatever its kill count. PlayerCreate then puts the animal back at the
// level's spawn point, after the last stage as well.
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
    Publish(LevelWon{});
}

// The empty value tells a missing animal or DamageGiver apart from a health of 0.
std::optional<float> GameManager_Mine::AnimalHealth() const {
    const DamageGiver* health = Player ? Player->GetComponent<DamageGiver>() : nullptr;
    return health ? std::optional<float>(health->Health) : std::nullopt;
}

// A missing animal or controller gives false, so it is not taken for a dead one.
bool GameManager_Mine::AnimalDead() const {
    const AlligatorController* controller = Player ? Player->GetComponent<AlligatorController>() : nullptr;
    return controller && controller->isDead;
}

// Null without an animal or a DamageGiver, or when that mount is unset, so callers must test the
// result.
Transform* GameManager_Mine::AnimalMount(Mount m) const {
    const DamageGiver* mouth = Player ? Player->GetComponent<DamageGiver>() : nullptr;
    if (!mouth) return nullptr;
    switch (m) {
    case Mount::Eat: return mouth->EatPosition.get();
    case Mount::HumanEat: return mouth->HumanEatPosition.get();
    case Mount::Blood: return mouth->BloodPosition.get();
    }
    return nullptr;
}

// The eating camera move: the state machine on the main camera rig's children.
void GameManager_Mine::SetEatingCamera(bool on) {
    if (!MainCamera) return;
    // The parameter name has to match the state machine's letter for letter, in this spelling.
    if (Animator* rig = MainCamera->GetComponentInChildren<Animator>(true)) rig->SetBool("cinamatic", on);
}

void GameManager_Mine::skyboxOn(int sky) {
    Log::Info("sky" + std::to_string(sky));
    if (sky < 0 || sky >= static_cast<int>(otherskybox.size())) {
        Log::Warning("otherskybox has no sky " + std::to_string(sky) + "; the sky stays as it is");
        return;
    }
    RenderSettings::skybox = otherskybox[sky];
}

// Leaves Progress and the kill counts as they are. Both calls return at once when inert_ is set.
void GameManager_Mine::level_caseScenerio() {
    PlayerCreate();
    ShowTutorial();
}

void GameManager_Mine::PlayMusic(const Ref<AudioClip>& _clip) {
    UtilityManager* audio = UtilityManager::instance.live();
    if (!audio) return;
    // At the player's saved volumes, not full: a level start or a restart keeps the settings.
    audio->PlaybgMusic(_clip, SavedVolume(keys::Music));
    audio->ApplySavedVolumes();
}

void GameManager_Mine::PlaySound(const Ref<AudioClip>& clip) {
    if (UtilityManager* audio = UtilityManager::instance.live()) audio->playSoundsfx(clip);
}

// The two halves are independent: with no particle effect or no animal the sound is still played.
void GameManager_Mine::PlayEffect() {
    if (ParticleEffect && Player)
        Instantiate(*ParticleEffect, Player->transform().position(), Quaternion::Euler(-90, 0, 0));
    if (UtilityManager* audio = UtilityManager::instance.live()) PlaySound(audio->powerUpsSfx);
}

// ---- power-ups: the set does the work; these are the operations its buttons and routines name --

void GameManager_Mine::PowerUps(int value) { powerUps_.Use(value); }
void GameManager_Mine::TurnButtons(bool On) { powerUps_.TurnButtons(On); }
Routine GameManager_Mine::SpeedUp() { return powerUps_.SpeedUp(); }
Routine GameManager_Mine::BoostAttack() { return powerUps_.BoostAttack(); }
Routine GameManager_Mine::Invisiblemode() { return powerUps_.Invisiblemode(); }
Routine GameManager_Mine::PowerAttack() { return powerUps_.PowerAttack(); }
// These four fix the button order of the set: 0 speed-up, 1 boost attack, 2 invisibility, 3 power
// attack. A change of order there has to be made here too.
void GameManager_Mine::Refill_speedUpPower() { powerUps_.RefillButton(0); }
void GameManager_Mine::Refill_boostAttackPower() { powerUps_.RefillButton(1); }
void GameManager_Mine::Refill_invisiblePower() { powerUps_.RefillButton(2); }
void GameManager_Mine::Refill_PowerAttack() { powerUps_.RefillButton(3); }

}  // namespace sj
