#pragma once
// An enemy animal set up as a level does it, beside the player's animal on a baked navigation
// mesh: its agent, a solid body the player bumps into, the sphere trigger it bites through, its
// audio source, its clips, the health that lets it be eaten once beaten, and its world-space
// health bar. The HUD carries the attack button the enemy unlocks and the blood overlay.
#include <string>
#include <vector>

#include "tests/game/player/player_scene.h"

namespace sj::test {

struct EnemySpec {
    std::string name = "Boar";
    float z = 10;
    bool alligator = false;  // the enemy alligator, with its own clip names
    float lookRadius = 12;
    Json fields = Json::object();  // more EnemyAttackAI fields: {{"AttackDelay", 2}}

    EnemySpec At(float atZ) const { return Set(&EnemySpec::z, atZ); }
    EnemySpec Alligator() const { return Set(&EnemySpec::alligator, true); }
    EnemySpec Looking(float radius) const { return Set(&EnemySpec::lookRadius, radius); }
    template <class T>
    EnemySpec Set(T EnemySpec::*field, T value) const {
        EnemySpec e = *this;
        e.*field = value;
        return e;
    }
};

inline ObjectJson EnemyJson(const EnemySpec& e) {
    const char* const boar[] = {"boar/Idle", "boar/Run", "boar/Eating", "boar/Attack Paw", "boar/Death"};
    const char* const alligator[] = {"alligator/idle", "alligator/run", "alligator/stun2", "alligator/Attack", "alligator/Death"};
    Json clips = Json::array();
    for (const char* clip : e.alligator ? alligator : boar) clips.push_back({{"asset", clip}});
    ComponentJson attack("EnemyAttackAI");
    attack.Set("isEnemyAlligator", e.alligator).Set("AttackDamage", 10).Set("LookRadius", e.lookRadius)
        .Set("Attacksfx", {{"asset", "growl"}}).Set("healthbar", "Bar/Fill");
    for (const auto& [field, value] : e.fields.items()) attack.Set(field, value);
    return ObjectJson(e.name).Tag("AnimalAI").At(0, 4.3, e.z).Rotation(0, 180, 0)
        .With(ComponentJson("NavMeshAgent").Set("speed", 3).Set("radius", 0.4).Set("height", 1.2))
        .With(ComponentJson("CapsuleCollider").Set("center", {0, 0.5, 0}).Set("radius", 0.35).Set("height", 1.2)
                  .Set("direction", 2))
        .With(ComponentJson("SphereCollider").Set("isTrigger", true).Set("center", {0, 0.5, 0}).Set("radius", 2.2))
        .With(ComponentJson("AudioSource").Set("playOnAwake", false))
        .With(ComponentJson("NpcHealthManager").Set("MaximumHealth", 100).Set("DestroyTime", 2).Set("Eatable", true)
                  .Set("IncreasePlayerHealth", 30))
        .With(attack)
        .Child(ObjectJson("Model").With(ComponentJson("Animation").Set("playAutomatically", false).Set("clips", clips)))
        .Child(ObjectJson("Bar").Layer("UI").At(0, 1.6, 0).Scale(0.016, 0.016, 0.016)
                   .With(ComponentJson("Canvas").Set("renderMode", "WorldSpace"))
                   .With(ComponentJson("RectTransform").Set("sizeDelta", {100, 14}))
                   .Child(ObjectJson("Fill").Layer("UI")
                              .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1})
                                        .Set("sizeDelta", {-4, -4}))
                              .With(ComponentJson("Image").Set("color", {0.91, 0.31, 0.36}).Set("fillMethod", "Horizontal"))));
}

// The ground, the level manager, the HUD and the enemies beside the player's animal at the origin.
inline std::string FightScene(const std::vector<ObjectJson>& enemies, const AnimalSetup& animal = {}) {
    std::vector<ObjectJson> objects = {
        ObjectJson("Ground").At(0, 3.8, 0)
            .With(ComponentJson("BoxCollider").Set("size", {60, 1, 60}))
            .With(ComponentJson("NavMeshSource")),
        ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false).Set("Player", "/Gator")),
        ObjectJson("HUD").Layer("UI")
            .With(ComponentJson("Canvas"))
            .With(ComponentJson("UiManager").Set("enabled", false).Set("BloodSplash", "Splash").Set("RevivePanel", "Revive")
                      .Set("AttackBtn", "Attack"))
            .Child(ObjectJson("Splash").With(ComponentJson("ScreenFade")))
            .Child(ObjectJson("Revive").Active(false))
            .Child(ObjectJson("Attack").Layer("UI")
                       .With(ComponentJson("RectTransform").Set("sizeDelta", {120, 120}))
                       .With(ComponentJson("Image"))
                       .With(ComponentJson("Button").Set("interactable", false)))};
    objects.insert(objects.end(), enemies.begin(), enemies.end());
    return PlayScene(animal, objects);
}

}  // namespace sj::test
