#pragma once
// GameManager_Mine: runs one level of the play scene. Reads the chosen mode, level and animal,
// binds the level of the catalogue to the scene, places the animal, types the mission text; once
// the player closes it, spawns the first stage, counts kills, switches stages behind a full-screen
// fade and tells the HUD when the last is done. Owns the power-ups' flags and tunables. It is the
// hunt's view for the floors below: the animal in play, its camera rig, what hides or arms it.
#include <optional>
#include <vector>

#include "game/common/hunt_events.h"
#include "game/common/hunt_view.h"
#include "game/common/level_catalogue.h"
#include "game/common/player_textures.h"
#include "game/level/power_up_set.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class AudioClip;
class Image;
class Material;
class SkinnedMeshRenderer;
class WaypointPath;

class GameManager_Mine : public Behaviour, public HuntView {
public:
    static inline ClassWide<Ref<GameManager_Mine>> instance;

    std::vector<Mode> modes;
    Ref<Image> toFade;
    std::vector<Ref<GameObject>> ModePrefab;
    int currentLevel = 0;
    int currentMode = 0;
    int Progress = 0;
    int Enemies = 0;
    int currentKills = 0;
    std::vector<Ref<Material>> otherskybox;
    std::vector<Ref<GameObject>> Playerlist;
    Ref<GameObject> Player;
    Ref<GameObject> playercamera;
    std::vector<PlayerTextures> PlayerMat;
    std::vector<Ref<WaypointPath>> path;
    Ref<GameObject> NPCsParent;
    std::vector<Ref<GameObject>> PowerUpsbtn;  // speed-up, boosted attack, invisibility, power attack
    Ref<Material> InvisibleMat;
    float invisibilityTime = 0;
    float SpeedupTime = 0;
    float BoostAttackTime = 0;
    Ref<GameObject> ParticleEffect;
    Ref<GameObject> MainCamera;
    bool isInvisible = false;
    bool isPowerAttack = false;
    bool isboostAttack = false;
    bool isSpeedupActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayerCreate();
    void ShowTutorial();
    void Play();
    void EnemyKilled();
    void Progressed();
    void skyboxOn(int sky);
    void level_caseScenerio();
    void PlayMusic(const Ref<AudioClip>& _clip);
    void PlaySound(const Ref<AudioClip>& clip);
    void PlayEffect();
    void CloseAllTutorials();
    void CloseControlTutorial();

    // The four HUD power-up buttons call this with 0..3 (speed-up, boosted attack, invisibility,
    // power attack); each power-up locks all four buttons while it runs (see PowerUpSet).
    void PowerUps(int value);
    void TurnButtons(bool On);
    Routine SpeedUp();

    // One refill step of power-up button 0, 1, 2, 3 (the frame tick, while it refills).
    void Refill_speedUpPower();
    void Refill_boostAttackPower();
    void Refill_invisiblePower();
    void Refill_PowerAttack();

    // The level being played, and its current stage; null when the saved choice has no entry.
    Level* CurrentLevelData();
    Objective* CurrentStage();
    int StageCount();
    bool HasStarted() const { return Started; }
    int CurrentPlayerIndex() const { return currentPlayer_; }

    // HuntView
    GameObject* Animal() const override { return Player.get(); }
    std::optional<float> AnimalHealth() const override;
    bool AnimalDead() const override;
    Transform* AnimalMount(Mount m) const override;
    GameObject* CameraRig() const override { return MainCamera.get(); }
    bool AnimalHidden() const override { return isInvisible; }
    bool PowerAttackRunning() const override { return isPowerAttack; }

private:
    void Assign_MissionSpawnPoints();
    void InitObjeiveMech();
    void OutOfViewProcess();
    void FadingIn();
    void FadingOut();
    void ClampChoices();
    void StartStageSwitch();
    void SetEatingCamera(bool on);
    Routine BoostAttack();
    Routine Invisiblemode();
    Routine PowerAttack();
    friend void Register(TypeBuilder<GameManager_Mine>& t);
    friend class PowerUpSet;

    static inline ClassWide<bool> isC_Tutorialshown{false};
    bool Started = false;
    bool fading = false, fadeIn = false, fadeOut = false;
    Ref<SkinnedMeshRenderer> PlayerSKM;
    int currentPlayer_ = 0;     // "CurrentPlayer", brought into Playerlist
    bool inert_ = false;        // the saved choice has no level or animal to play
    int stageStartKills_ = 0;   // currentKills when the current stage began
    PowerUpSet powerUps_{*this};
    HuntEars heard_;
};

}  // namespace sj
