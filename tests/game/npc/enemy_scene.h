#pragma once
// An enemy animal set up as a level does it, beside the player's animal on a baked navigation
// mesh: its agent, a solid body the player bumps into, the sphere trigger it bites through, its
// audio source, its clips, the health that lets it be eaten once beaten, and its world-space
// health bar. The HUD carries the attack button the enemy unlocks and the blood overlay.
#include <string>

#include "tests/game/player/player_scene.h"

namespace sj::test {

struct EnemySpec {
    std::string name = "Boar";
    float z = 10;
    bool alligator = false;  // the enemy alligator, with its own clip names
    float lookRadius = 12;
    std::string fields;      // extra EnemyAttackAI fields: ", \"AttackDelay\": 2"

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

inline std::string EnemyJson(const EnemySpec& e) {
    const std::string clips =
        e.alligator ? R"({"asset": "alligator/idle"}, {"asset": "alligator/run"}, {"asset": "alligator/stun2"},
                        {"asset": "alligator/Attack"}, {"asset": "alligator/Death"})"
                    : R"({"asset": "boar/Idle"}, {"asset": "boar/Run"}, {"asset": "boar/Eating"},
                        {"asset": "boar/Attack Paw"}, {"asset": "boar/Death"})";
    return R"(, { "name": ")" + e.name + R"(", "tag": "AnimalAI", "transform": { "position": [0, 4.3, )" +
           std::to_string(e.z) + R"(], "rotation": [0, 180, 0] },
      "components": [
        { "type": "NavMeshAgent", "speed": 3, "radius": 0.4, "height": 1.2 },
        { "type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.35, "height": 1.2, "direction": 2 },
        { "type": "SphereCollider", "isTrigger": true, "center": [0, 0.5, 0], "radius": 2.2 },
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "NpcHealthManager", "MaximumHealth": 100, "DestroyTime": 2, "Eatable": true, "IncreasePlayerHealth": 30 },
        { "type": "EnemyAttackAI", "isEnemyAlligator": )" + (e.alligator ? "true" : "false") +
           R"(, "AttackDamage": 10, "LookRadius": )" + std::to_string(e.lookRadius) + R"(,
          "Attacksfx": {"asset": "growl"}, "healthbar": "Bar/Fill")" + e.fields + R"( } ],
      "children": [
        { "name": "Model", "components": [ { "type": "Animation", "playAutomatically": false, "clips": [ )" +
           clips + R"( ] } ] },
        { "name": "Bar", "layer": "UI", "transform": { "position": [0, 1.6, 0], "scale": [0.016, 0.016, 0.016] },
          "components": [ { "type": "Canvas", "renderMode": "WorldSpace" }, { "type": "RectTransform", "sizeDelta": [100, 14] } ],
          "children": [ { "name": "Fill", "layer": "UI", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-4, -4] },
            { "type": "Image", "color": [0.91, 0.31, 0.36], "fillMethod": "Horizontal" } ] } ] } ] })";
}

// The ground, the level manager, the HUD and the enemies beside the player's animal at the origin.
inline std::string FightScene(const std::string& enemies, const AnimalSetup& animal = {}) {
    return PlayScene(animal, R"(,
        { "name": "Ground", "transform": { "position": [0, 3.8, 0] },
          "components": [ { "type": "BoxCollider", "size": [60, 1, 60] }, { "type": "NavMeshSource" } ] },
        { "name": "Level", "components": [ { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator" } ] },
        { "name": "HUD", "layer": "UI", "components": [ { "type": "Canvas" },
            { "type": "UiManager", "enabled": false, "BloodSplash": "Splash", "RevivePanel": "Revive", "AttackBtn": "Attack" } ],
          "children": [ { "name": "Splash", "components": [ { "type": "ScreenFade" } ] },
                        { "name": "Revive", "active": false },
                        { "name": "Attack", "layer": "UI", "components": [ { "type": "RectTransform", "sizeDelta": [120, 120] },
                            { "type": "Image" }, { "type": "Button", "interactable": false } ] } ] })" + enemies);
}

}  // namespace sj::test
