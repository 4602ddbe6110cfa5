#pragma once
// The player's animal as the play scene sets it up, for tests that drive it through a tiny scene:
// a dynamic body without gravity, held to the playing plane (position y and rotation x/z frozen),
// a capsule along its length, its clips on a model child, its audio source, controller, health
// and mount points. Scenes list it with whatever else the test needs.
#include <string>

#include "game/player/alligator_controller.h"
#include "platform/anim/animation.h"
#include "tests/support/game_test.h"

namespace sj::test {

struct AnimalSetup {
    bool isAlligator = true;
    float x = 0, z = 0;
    std::string controller;  // extra AlligatorController fields: ", \"moveSpeed\": 2"
    std::string giver;       // extra DamageGiver fields
};

inline std::string AnimalJson(const AnimalSetup& a = {}) {
    return R"({ "name": "Gator", "tag": "Player", "transform": { "position": [)" + std::to_string(a.x) + ", 4.3, " +
           std::to_string(a.z) + R"(] },
      "components": [
        { "type": "Rigidbody", "mass": 5, "useGravity": false, "constraints": 116 },
        { "type": "CapsuleCollider", "center": [0, 0.4, 0], "radius": 0.4, "height": 2.4, "direction": 2 },
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "DamageGiver", "Damage": 10, "throwForce": 250, "EatPosition": "EatPosition",
          "HumanEatPosition": "HumanEatPosition", "BloodPosition": "BloodPosition")" +
           a.giver + R"( },
        { "type": "AlligatorController", "isAlligator": )" + (a.isAlligator ? "true" : "false") +
           R"(, "moveSpeed": 4, "turnSpeed": 120, "runSpeed": 8,
          "Attackclip": {"asset": "bite"}, "SwimingClip": {"asset": "swim"}, "walkclip": {"asset": "footsteps"},
          "Growls": {"asset": "roar"}, "swimparticle": "Spray")" +
           a.controller + R"( } ],
      "children": [
        { "name": "Model", "components": [ { "type": "Animation", "playAutomatically": false, "clips": [
            {"asset": "alligator/idle"}, {"asset": "alligator/walk"}, {"asset": "alligator/swim"},
            {"asset": "alligator/swim_idle"}, {"asset": "alligator/run"}, {"asset": "alligator/Attack"},
            {"asset": "alligator/Eat"}, {"asset": "alligator/Death"}, {"asset": "alligator/Kick"},
            {"asset": "alligator/Up"} ] } ] },
        { "name": "EatPosition", "transform": { "position": [0, 0.35, 1.5] } },
        { "name": "HumanEatPosition", "transform": { "position": [0, 0.4, 1.6] } },
        { "name": "BloodPosition", "transform": { "position": [0, 0.5, 1.3] } },
        { "name": "Spray", "active": false } ] })";
}

// A scene of the animal and `others` (object entries, each starting with a comma).
inline std::string PlayScene(const AnimalSetup& a, const std::string& others = "") {
    return R"({ "objects": [ )" + AnimalJson(a) + others + " ] }";
}

// The clip the animal shows once a cross-fade has run its course ("" while blending).
inline std::string Showing(Animation& clips) {
    for (const char* name : {"idle", "walk", "swim", "swim_idle", "run", "Attack", "Eat", "Death", "Kick", "Up"})
        if (const AnimationState* s = clips.GetState(name); s && s->enabled && s->weight >= 0.999f) return name;
    return "";
}

}  // namespace sj::test
