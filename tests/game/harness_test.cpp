// The game-test harness itself: a scene fault or an unreachable button fails the test with the
// reason, and the scene runs on the program's real systems.
#include <gtest/gtest-spi.h>

#include <stdexcept>

#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

using Harness = GameTest;

// A button and, when `covered`, a full-screen image drawn over it.
std::string Buttons(bool covered) {
    ObjectJson canvas = ObjectJson("Canvas").With(ComponentJson("Canvas")).With(ComponentJson("RectTransform"));
    canvas.Child(ObjectJson("Go")
                     .With(ComponentJson("RectTransform").Set("sizeDelta", {200, 80}))
                     .With(ComponentJson("Image"))
                     .With(ComponentJson("Button")));
    // Cover is added after Go, so as the later sibling it lies on top; anchors from 0 to 1 stretch
    // it over the whole canvas.
    if (covered)
        canvas.Child(ObjectJson("Cover")
                         .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                         .With(ComponentJson("Image")));
    return SceneJson().Add(canvas).Text();
}

TEST_F(Harness, ASceneFaultFailsTheTestWithFileLineAndField) {
    // The macro wants exactly one nonfatal failure whose text contains the string. The catch keeps
    // an exception from the load inside the statement, so that the comparison still takes place.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                LoadScene("{\"objects\": [\n  {\"name\": \"Box\", \"components\": [{\"type\": \"Rigidbody\", \"mas\": 2}]}]}");
            } catch (const std::runtime_error&) {
            }
        },
        "scenes/Test.json:2:56: /Box: Rigidbody has no field \"mas\"");
    // A load that failed must not leave its scene as the current one.
    EXPECT_EQ(SceneName(), "");
}

TEST_F(Harness, APressReachesOnlyAButtonAFingerCanReach) {
    LoadScene(Buttons(false));
    Frames(1);
    EXPECT_TRUE(Press("/Canvas/Go"));
    // The press above has shown that this button can be reached, so being inactive is the one
    // thing that changed.
    Object("/Canvas/Go").SetActive(false);
    EXPECT_NONFATAL_FAILURE(Press("/Canvas/Go"), "/Canvas/Go is inactive");

    Restart();
    LoadScene(Buttons(true));
    Frames(1);
    // Go is active in this scene, so the image over it is what must stop the press.
    EXPECT_NONFATAL_FAILURE(Press("/Canvas/Go"), "covered by /Canvas/Cover");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                // Object hands back a reference and so has no null to return for a missing path;
                // the exception is caught here and the recorded failure is compared.
                Object("/Canvas/Stop");
            } catch (const std::runtime_error&) {
            }
        },
        "no object at /Canvas/Stop");
}

TEST_F(Harness, ScenesRunOnTheRealPhysics) {
    LoadScene(R"({"objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Crate", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]}]})");
    Step(0.5);
    // At a gravity of 9.81, half a second of free fall drops the crate about 1.2, from 3 to 1.8,
    // and brings it to about 4.9 downward. Both limits leave room for the step size.
    EXPECT_LT(Object("/Crate").transform().position().y, 2.5f);
    EXPECT_LT(Get<Rigidbody>("/Crate").velocity().y, -3.0f);  // still falling
    Step(3);
    // The ground is 1 high with its centre at -0.5, so its top is at 0, and the unit crate rests
    // with its centre half a unit above that.
    EXPECT_NEAR(Object("/Crate").transform().position().y, 0.5f, 0.05f);  // resting on the ground
}

// What the scene builder writes is what the loader reads: objects and their keys, components
// and their fields of every kind of value, children, copies of a template.
TEST_F(Harness, ABuiltSceneLoadsAsWritten) {
    // The template is added before the load, because the object Copy refers to it by key.
    AddTemplate("crate", ObjectJson("crate").With(ComponentJson("BoxCollider").Set("size", {2, 2, 2})).Text());
    LoadScene(SceneJson()
                  .Add(ObjectJson("Crate").Tag("Player").Layer("Water").At(1, 2.5, -3).Scale(2, 2, 2)
                           .With(ComponentJson("Rigidbody").Set("mass", 2.5).Set("useGravity", false))
                           .With(ComponentJson("AudioSource").Set("clip", {{"asset", "bite"}}).Set("playOnAwake", false))
                           .Child(ObjectJson("Lid").Active(false)))
                  .Add(ObjectJson("Copy").Set("template", "crate").At(5, 0, 0))
                  .Text());
    const GameObject& crate = Object("/Crate");
    EXPECT_EQ(crate.tag(), "Player");
    // The layer is written by name and read back as a number.
    EXPECT_EQ(crate.layer(), 4);
    EXPECT_EQ(crate.transform().position(), (Vector3{1, 2.5f, -3}));
    EXPECT_EQ(crate.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(Get<Rigidbody>("/Crate").mass, 2.5f);
    EXPECT_FALSE(Get<Rigidbody>("/Crate").useGravity);
    EXPECT_NE(Get<AudioSource>("/Crate").clip.get(), nullptr);
    EXPECT_FALSE(Active("/Crate/Lid"));
    // Copy sets nothing but its place, so this size must have come from the template's collider.
    EXPECT_EQ(Get<BoxCollider>("/Copy").size, (Vector3{2, 2, 2}));
    EXPECT_EQ(Object("/Copy").transform().position(), (Vector3{5, 0, 0}));
}

}  // namespace
}  // namespace sj::test
