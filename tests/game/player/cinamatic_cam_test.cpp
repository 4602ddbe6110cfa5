#include "game/player/cinamatic_cam.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// A camera at the origin looking along +z, and the mount point off to its right.
std::string Scene(const Json& fields) {
    ComponentJson cam("CinamaticCam");
    for (const auto& [field, value] : fields.items()) cam.Set(field, value);
    return SceneJson().Add(ObjectJson("Mount").At(10, 0, 0)).Add(ObjectJson("Cam").With(cam)).Text();
}

class CinamaticCamTest : public GameTest {
protected:
    float OffMount() {  // degrees between where the camera looks and the mount point
        const Transform& cam = Object("/Cam").transform();
        return Vector3::Angle(cam.forward(), Object("/Mount").transform().position() - cam.position());
    }
};

TEST_F(CinamaticCamTest, TurnsSmoothlyTowardsTheEatPositionWhileRotating) {
    LoadScene(Scene({{"EatPosition", "/Mount"}, {"isRotating", true}}));
    Frames(1);
    // A slerp by the frame time: 2% of the way in the first frame.
    EXPECT_NEAR(OffMount(), 90 * 0.98f, 0.05);
    Step(10);
    EXPECT_LT(OffMount(), 0.1f);
}

TEST_F(CinamaticCamTest, StaysStillUntilTurningIsOn) {
    LoadScene(Scene({{"EatPosition", "/Mount"}}));
    Step(1);
    EXPECT_NEAR(OffMount(), 90, 1e-3);
    Get<CinamaticCam>("/Cam").isRotating = true;
    Step(1);
    EXPECT_LT(OffMount(), 60);
}

// The eating pause switches the rig's "cinamatic" bool: the camera turns to the meal and, once
// the bool is off, back to where it rested.
TEST_F(CinamaticCamTest, FollowsTheRigsBoolAndEasesBackAfterwards) {
    LoadScene(R"({ "objects": [
      { "name": "Mount", "transform": { "position": [10, 0, 0] } },
      { "name": "Rig", "children": [ { "name": "Cam", "transform": { "rotation": [16, 0, 0] }, "components": [
          { "type": "Animator", "controllerData": { "parameters": [ {"name": "cinamatic", "type": "Bool"} ],
              "states": [ {"name": "Follow"}, {"name": "Cinematic"} ],
              "transitions": [ { "from": "Follow", "to": "Cinematic", "conditions": [ {"mode": "If", "parameter": "cinamatic"} ] },
                               { "from": "Cinematic", "to": "Follow", "conditions": [ {"mode": "IfNot", "parameter": "cinamatic"} ] } ] } },
          { "type": "CinamaticCam", "EatPosition": "/Mount", "rotateWhile": "cinamatic" } ] } ] } ] })");
    Transform& cam = Object("/Rig/Cam").transform();
    const Quaternion rest = cam.localRotation();
    Step(1);
    EXPECT_FALSE(Get<CinamaticCam>("/Rig/Cam").isRotating);
    EXPECT_NEAR(Quaternion::Angle(cam.localRotation(), rest), 0, 1e-3);
    Object("/Rig/Cam").GetComponent<Animator>()->SetBool("cinamatic", true);
    Step(10);
    EXPECT_TRUE(Get<CinamaticCam>("/Rig/Cam").isRotating);
    EXPECT_LT(Vector3::Angle(cam.forward(), Object("/Mount").transform().position() - cam.position()), 0.5f);
    Object("/Rig/Cam").GetComponent<Animator>()->SetBool("cinamatic", false);
    Step(10);
    EXPECT_FALSE(Get<CinamaticCam>("/Rig/Cam").isRotating);
    EXPECT_LT(Quaternion::Angle(cam.localRotation(), rest), 0.5f);
}

TEST_F(CinamaticCamTest, WithoutAnEatPositionItSaysSoOnce) {
    LogCapture log;
    LoadScene(Scene({{"isRotating", true}}));
    Step(1);
    EXPECT_EQ(log.Count("EatPosition"), 1);
    EXPECT_NEAR(OffMount(), 90, 1e-3);
}

}  // namespace
}  // namespace sj::test
