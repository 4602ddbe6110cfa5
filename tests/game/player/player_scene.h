#pragma once
// The player's animal as the play scene sets it up, for tests that drive it through a tiny scene:
// a dynamic body without gravity, held to the playing plane (position y and rotation x/z frozen),
// a capsule along its length, its clips on a model child, its audio source, controller, health
// and mount points. Scenes list it with whatever else the test needs.
#include <string>
#include <vector>

#include "game/player/alligator_controller.h"
#include "platform/anim/animation.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {

struct AnimalSetup {
    bool isAlligator = true;
    double x = 0, z = 0;
    Json giver = Json::object();  // more DamageGiver fields: {{"canAttack", true}}
    bool hunter = false;          // a HunterHandler after the DamageGiver (frightens herds nearby)
};

inline ObjectJson AnimalJson(const AnimalSetup& a = {}) {
    ComponentJson giver("DamageGiver");
    giver.Set("Damage", 10).Set("throwForce", 250).Set("EatPosition", "EatPosition")
        .Set("HumanEatPosition", "HumanEatPosition").Set("BloodPosition", "BloodPosition");
    for (const auto& [field, value] : a.giver.items()) giver.Set(field, value);
    Json clips = Json::array();
    for (const char* clip : {"idle", "walk", "swim", "swim_idle", "run", "Attack", "Eat", "Death", "Kick", "Up"})
        clips.push_back({{"asset", std::string("alligator/") + clip}});
    ObjectJson animal = ObjectJson("Gator").Tag("Player").At(a.x, 4.3, a.z);
    animal.With(ComponentJson("Rigidbody").Set("mass", 5).Set("useGravity", false).Set("constraints", 116))
        .With(ComponentJson("CapsuleCollider").Set("center", {0, 0.4, 0}).Set("radius", 0.4).Set("height", 2.4)
                  .Set("direction", 2))
        .With(ComponentJson("AudioSource").Set("playOnAwake", false))
        .With(giver);
    if (a.hunter) animal.With(ComponentJson("HunterHandler"));
    return animal
        .With(ComponentJson("AlligatorController").Set("isAlligator", a.isAlligator).Set("moveSpeed", 4)
                  .Set("turnSpeed", 120).Set("runSpeed", 8).Set("Attackclip", {{"asset", "bite"}})
                  .Set("SwimingClip", {{"asset", "swim"}}).Set("walkclip", {{"asset", "footsteps"}})
                  .Set("Growls", {{"asset", "roar"}}).Set("swimparticle", "Spray"))
        .Child(ObjectJson("Model").With(ComponentJson("Animation").Set("playAutomatically", false).Set("clips", clips)))
        .Child(ObjectJson("EatPosition").At(0, 0.35, 1.5))
        .Child(ObjectJson("HumanEatPosition").At(0, 0.4, 1.6))
        .Child(ObjectJson("BloodPosition").At(0, 0.5, 1.3))
        .Child(ObjectJson("Spray").Active(false));
}

// A scene of the animal and `others`.
inline std::string PlayScene(const AnimalSetup& a, const std::vector<ObjectJson>& others = {}) {
    return SceneJson().Add(AnimalJson(a)).Add(others).Text();
}

// The clip the animal shows once a cross-fade has run its course ("" while blending).
inline std::string Showing(Animation& clips) {
    for (const char* name : {"idle", "walk", "swim", "swim_idle", "run", "Attack", "Eat", "Death", "Kick", "Up"})
        if (const AnimationState* s = clips.GetState(name); s && s->enabled && s->weight >= 0.999f) return name;
    return "";
}

}  // namespace sj::test
