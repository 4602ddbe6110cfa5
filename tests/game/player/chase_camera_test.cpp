#include "game/player/chase_camera.h"

#include <gtest/gtest.h>

#include "game/level/game_manager_mine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/game_test.h"

namespace sj {
namespace {

// A rig with the camera behind and above, two animals and a level manager that only names the
// player (disabled, so it runs no level).
constexpr const char* kScene = R"({ "objects": [
  { "name": "GameManager", "components": [
      { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator", "MainCamera": "/Rig" } ] },
  { "name": "Gator", "transform": { "position": [10, 4.3, 0], "rotation": [0, 90, 0] } },
  { "name": "Boar", "transform": { "position": [-20, 4.3, 5], "rotation": [0, 180, 0] } },
  { "name": "Rig", "components": [ { "type": "ChaseCamera", "followSharpness": 6, "turnSharpness": 2.5 } ],
    "children": [ { "name": "Camera", "transform": { "position": [0, 3.6, -8], "rotation": [17, 0, 0] } } ] }
] })";

class ChaseCameraTest : public test::GameTest {
protected:
    void SetUp() override { LoadScene(kScene); }
    Transform& Rig() { return Object("/Rig").transform(); }
    Transform& Gator() { return Object("/Gator").transform(); }
    float Yaw() { return Rig().eulerAngles().y; }
};

TEST_F(ChaseCameraTest, JumpsOntoTheAnimalAtFirstSight) {
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(Rig().position(), Gator().position()), 0, 1e-3);
    EXPECT_NEAR(Yaw(), 90, 0.01);
    // The camera child is behind the animal (its heading is +x, so behind is -x).
    EXPECT_LT(Object("/Rig/Camera").transform().position().x, Gator().position().x - 5);
}

TEST_F(ChaseCameraTest, FollowsSmoothlyAndTurnsBehindTheAnimal) {
    Frames(1);
    Gator().SetPosition({20, 4.3, 0});
    Gator().SetEulerAngles({0, 180, 0});
    Frames(1);
    const float gap = Vector3::Distance(Rig().position(), Gator().position());
    EXPECT_GT(gap, 8);  // one frame closes only part of a 10 m jump
    EXPECT_LT(gap, 10);
    EXPECT_GT(Yaw(), 90);
    EXPECT_LT(Yaw(), 100);
    Step(3);
    EXPECT_NEAR(Vector3::Distance(Rig().position(), Gator().position()), 0, 0.01);
    EXPECT_NEAR(Yaw(), 180, 0.5);
}

TEST_F(ChaseCameraTest, TurnsTheShortWayRoundAndStaysLevel) {
    Gator().SetEulerAngles({0, 350, 0});
    Frames(1);
    Gator().SetEulerAngles({0, 10, 0});
    Step(0.2);
    const float yaw = Yaw();
    EXPECT_TRUE(yaw > 350 || yaw < 10) << yaw;  // through 0, not back through 180
    EXPECT_NEAR(Rig().eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(Rig().eulerAngles().z, 0, 1e-3);
}

TEST_F(ChaseCameraTest, SnapsToANewlyChosenAnimal) {
    Frames(1);
    GameManager_Mine::instance->Player = Ref<GameObject>(&Object("/Boar"));
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(Rig().position(), Object("/Boar").transform().position()), 0, 1e-3);
    EXPECT_NEAR(Yaw(), 180, 0.01);
}

TEST_F(ChaseCameraTest, WithoutAPlayerTheRigStaysPut) {
    GameManager_Mine::instance->Player = nullptr;
    const Vector3 before = Rig().position();
    Frames(5);
    EXPECT_EQ(Rig().position(), before);
}

}  // namespace
}  // namespace sj
