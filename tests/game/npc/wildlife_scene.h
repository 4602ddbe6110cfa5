#pragma once
// Wild animals on a baked navigation mesh beside the player's animal, for the wildlife tests:
// a flat ground of 80 x 80 (its top at the animal's height), the level manager that names the
// player, the audio manager's effects source, and deer set up as a level does it: agent,
// capsule, health, brain and the deer's state machine on one object.
#include <string>
#include <vector>

#include "tests/game/player/player_scene.h"

namespace sj::test {

struct DeerSpec {
    std::string name = "Deer";
    double x = 20, z = 20;
    Json brain = Json::object();  // more IntelligentAI fields: {{"isFlyingAnimal", true}}
    Json agent = Json::object();  // more NavMeshAgent fields
    bool health = true;  // carries an NpcHealthManager (killable, and so frightened)

    DeerSpec Named(const std::string& n) const { return Set(&DeerSpec::name, n); }
    DeerSpec At(double atX, double atZ) const { return Set(&DeerSpec::x, atX).Set(&DeerSpec::z, atZ); }
    DeerSpec Brain(const Json& fields) const { return Set(&DeerSpec::brain, fields); }
    DeerSpec Agent(const Json& fields) const { return Set(&DeerSpec::agent, fields); }
    DeerSpec Unkillable() const { return Set(&DeerSpec::health, false); }
    template <class T>
    DeerSpec Set(T DeerSpec::*field, T value) const {
        DeerSpec d = *this;
        d.*field = value;
        return d;
    }
};

inline ObjectJson DeerJson(const DeerSpec& d) {
    ComponentJson agent("NavMeshAgent");
    agent.Set("radius", 0.4).Set("height", 1.8);
    for (const auto& [field, value] : d.agent.items()) agent.Set(field, value);
    ComponentJson brain("IntelligentAI");
    brain.Set("ScareSound", {{"asset", "click"}});
    for (const auto& [field, value] : d.brain.items()) brain.Set(field, value);
    ObjectJson deer = ObjectJson(d.name).Tag("Animal").At(d.x, 4.3, d.z);
    deer.With(agent).With(ComponentJson("CapsuleCollider").Set("center", {0, 0.95, 0}).Set("radius", 0.42)
                              .Set("height", 1.7).Set("direction", 2));
    if (d.health)
        deer.With(ComponentJson("NpcHealthManager").Set("MaximumHealth", 100).Set("DestroyTime", 2)
                      .Set("IncreasePlayerHealth", 20));
    return deer.With(brain).With(ComponentJson("Animator").Set("controller", {{"asset", "deer/controller"}}));
}

// The level's ground and managers; `hunter` adds a HunterHandler to the player's animal.
inline std::string WildScene(const std::vector<ObjectJson>& animals, bool hunter = true) {
    AnimalSetup a;
    a.hunter = hunter;
    std::vector<ObjectJson> objects = {
        ObjectJson("Ground").At(0, 3.8, 0)
            .With(ComponentJson("BoxCollider").Set("size", {80, 1, 80}))
            .With(ComponentJson("NavMeshSource")),
        ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false).Set("Player", "/Gator")),
        ObjectJson("Audio")
            .With(ComponentJson("AudioSource").Set("playOnAwake", false))
            .With(ComponentJson("UtilityManager").Set("soundsfx", "/Audio"))};
    objects.insert(objects.end(), animals.begin(), animals.end());
    return PlayScene(a, objects);
}

}  // namespace sj::test
