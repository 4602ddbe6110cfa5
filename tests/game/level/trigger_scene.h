#pragma once
// The player's animal for the pickup and trigger-zone tests: a body without gravity on the playing
// plane (y 4.3) with its collision capsule off-centre in x and z, its controller and, on a child
// tagged "Body", the small trigger sphere with PlayerTrigger. A level manager that only knows the
// animal (it does not run) and `others`.
// Volumes are tall, so that they meet the animal whatever the height of what they stand on.
#include <string>
#include <vector>

#include "game/level/game_manager_mine.h"
#include "game/player/alligator_controller.h"
#include "platform/core/game_object.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {

inline ObjectJson TriggerAnimal(const std::string& bodyTag = "Body") {
    return ObjectJson("Gator").Tag("Player").At(0, 4.3, 0)
        .With(ComponentJson("Rigidbody").Set("mass", 5).Set("useGravity", false).Set("constraints", 116))
        .With(ComponentJson("CapsuleCollider").Set("center", {0.1, 0.4, 0.2}).Set("radius", 0.4).Set("height", 2.4)
                  .Set("direction", 2))
        .With(ComponentJson("AlligatorController").Set("isAlligator", true).Set("moveSpeed", 4).Set("runSpeed", 8))
        .Child(ObjectJson("Body").Tag(bodyTag)
                   .With(ComponentJson("SphereCollider").Set("isTrigger", true).Set("radius", 0.5))
                   .With(ComponentJson("PlayerTrigger").Set("BeachOffset", 0.4).Set("WaterOffset", 0.9)));
}

// A trigger box of `size` (x and z; 20 tall) centred at (x, 0, z), with `tag`, `components` and
// `children`.
inline ObjectJson Volume(const std::string& name, const std::string& tag, double x, double z, double size = 6,
                         const std::vector<ComponentJson>& components = {}, const std::vector<ObjectJson>& children = {}) {
    ObjectJson volume = ObjectJson(name).Tag(tag).At(x, 0, z);
    volume.With(ComponentJson("BoxCollider").Set("isTrigger", true).Set("size", {size, 20, size}));
    for (const ComponentJson& c : components) volume.With(c);
    return volume.Children(children);
}

inline std::string TriggerScene(const std::vector<ObjectJson>& others, const std::string& bodyTag = "Body") {
    return SceneJson()
        .Add(TriggerAnimal(bodyTag))
        .Add(ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false).Set("Player", "/Gator")))
        .Add(others)
        .Text();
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
