#pragma once
// The player's animal for the pickup and trigger-zone tests: a body without gravity on the playing
// plane (y 4.3) with its collision capsule off-centre in x and z, its controller and, on a child
// tagged "Body", the small trigger sphere with PlayerTrigger. A level manager that only knows the
// animal (it does not run) and `others`, a list of object entries each starting with a comma.
// Volumes are tall, so that they meet the animal whatever the height of what they stand on.
#include <string>

#include "game/level/game_manager_mine.h"
#include "game/player/alligator_controller.h"
#include "platform/core/game_object.h"
#include "tests/support/game_test.h"

namespace sj::test {

inline std::string TriggerAnimal(const std::string& bodyTag = "Body") {
    return R"({ "name": "Gator", "tag": "Player", "transform": { "position": [0, 4.3, 0] },
      "components": [
        { "type": "Rigidbody", "mass": 5, "useGravity": false, "constraints": 116 },
        { "type": "CapsuleCollider", "center": [0.1, 0.4, 0.2], "radius": 0.4, "height": 2.4, "direction": 2 },
        { "type": "AlligatorController", "isAlligator": true, "moveSpeed": 4, "runSpeed": 8 } ],
      "children": [ { "name": "Body", "tag": ")" + bodyTag + R"(", "components": [
        { "type": "SphereCollider", "isTrigger": true, "radius": 0.5 },
        { "type": "PlayerTrigger", "BeachOffset": 0.4, "WaterOffset": 0.9 } ] } ] })";
}

// A trigger box of `size` (x and z; 20 tall) centred at (x, 0, z), with `tag` and `components`.
inline std::string Volume(const std::string& name, const std::string& tag, float x, float z, float size = 6,
                          const std::string& components = "", const std::string& children = "") {
    return R"(, { "name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": { "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + R"(] },
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [)" + std::to_string(size) + ", 20, " +
           std::to_string(size) + "] }" + components + R"( ], "children": [ )" + children + " ] }";
}

inline std::string TriggerScene(const std::string& others, const std::string& bodyTag = "Body") {
    return R"({ "objects": [ )" + TriggerAnimal(bodyTag) + R"(,
      { "name": "Level", "components": [ { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator" } ] })" +
           others + " ] }";
}

class TriggerSceneTest : public GameTest {
protected:
    // Puts the animal at (x, z) on its plane; contacts follow in the next physics steps.
    void MoveTo(float x, float z) {
        Object("/Gator").transform().SetPosition({x, 4.3f, z});
        Frames(3);
    }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    GameManager_Mine& Level() { return *GameManager_Mine::instance.get(); }
};

}  // namespace sj::test
