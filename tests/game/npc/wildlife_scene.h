#pragma once
// Wild animals on a baked navigation mesh beside the player's animal, for the wildlife tests:
// a flat ground of 80 x 80 (its top at the animal's height), the level manager that names the
// player, the audio manager's effects source, and deer set up as a level does it: agent,
// capsule, health, brain and the deer's state machine on one object.
#include <string>

#include "tests/game/player/player_scene.h"

namespace sj::test {

struct DeerSpec {
    std::string name = "Deer";
    float x = 20, z = 20;
    std::string brain;   // extra IntelligentAI fields: ", \"isFlyingAnimal\": true"
    std::string agent;   // extra NavMeshAgent fields
    bool health = true;  // carries an NpcHealthManager (killable, and so frightened)

    DeerSpec Named(const std::string& n) const { return Set(&DeerSpec::name, n); }
    DeerSpec At(float atX, float atZ) const { return Set(&DeerSpec::x, atX).Set(&DeerSpec::z, atZ); }
    DeerSpec Brain(const std::string& fields) const { return Set(&DeerSpec::brain, fields); }
    DeerSpec Agent(const std::string& fields) const { return Set(&DeerSpec::agent, fields); }
    DeerSpec Unkillable() const { return Set(&DeerSpec::health, false); }
    template <class T>
    DeerSpec Set(T DeerSpec::*field, T value) const {
        DeerSpec d = *this;
        d.*field = value;
        return d;
    }
};

inline std::string DeerJson(const DeerSpec& d) {
    return R"(, { "name": ")" + d.name + R"(", "tag": "Animal", "transform": { "position": [)" + std::to_string(d.x) +
           ", 4.3, " + std::to_string(d.z) + R"(] },
      "components": [
        { "type": "NavMeshAgent", "radius": 0.4, "height": 1.8)" + d.agent + R"( },
        { "type": "CapsuleCollider", "center": [0, 0.95, 0], "radius": 0.42, "height": 1.7, "direction": 2 },)" +
           (d.health ? R"(
        { "type": "NpcHealthManager", "MaximumHealth": 100, "DestroyTime": 2, "IncreasePlayerHealth": 20 },)"
                     : "") +
           R"(
        { "type": "IntelligentAI", "ScareSound": {"asset": "click"})" + d.brain + R"( },
        { "type": "Animator", "controller": {"asset": "deer/controller"} } ] })";
}

// The level's ground and managers; `hunter` adds a HunterHandler to the player's animal.
inline std::string WildScene(const std::string& animals, bool hunter = true) {
    AnimalSetup a;
    // One more component after the DamageGiver: its entry is closed here, the handler's by the scene.
    if (hunter) a.giver = R"( }, { "type": "HunterHandler")";
    return PlayScene(a, R"(,
        { "name": "Ground", "transform": { "position": [0, 3.8, 0] },
          "components": [ { "type": "BoxCollider", "size": [80, 1, 80] }, { "type": "NavMeshSource" } ] },
        { "name": "Level", "components": [ { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator" } ] },
        { "name": "Audio", "components": [ { "type": "AudioSource", "playOnAwake": false },
            { "type": "UtilityManager", "soundsfx": "/Audio" } ] })" + animals);
}

}  // namespace sj::test
