#include "game/player/chase_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/level/game_manager_mine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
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
  { "name": "Rig", "components": [ { "type": "ChaseCamera", "followSharpness": 8, "turnSharpness": 6, "maxYawLag": 20 } ],
    "children": [ { "name": "Camera", "transform": { "position": [0, 3.6, -8], "rotation": [17, 0, 0] } } ] }
] })";

class ChaseCameraTest : public test::GameTest {
protected:
    void SetUp() override { LoadScene(kScene); }
    Transform& Camera() { return Object("/Rig/Camera").transform(); }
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

TEST_F(ChaseCameraTest, FollowsSmoothlyAndKeepsCloseBehindTheHeading) {
    Frames(1);
    Gator().SetPosition({20, 4.3, 0});
    Gator().SetEulerAngles({0, 180, 0});
    Frames(1);
    const float gap = Vector3::Distance(Rig().position(), Gator().position());
    EXPECT_GT(gap, 8);  // one frame closes only part of a 10 m jump
    EXPECT_LT(gap, 10);
    EXPECT_NEAR(Yaw(), 160, 0.01);  // a sudden turn leaves it no more than maxYawLag behind
    Step(3);
    EXPECT_NEAR(Vector3::Distance(Rig().position(), Gator().position()), 0, 0.01);
    EXPECT_NEAR(Yaw(), 180, 0.5);
}

TEST_F(ChaseCameraTest, ThroughATurnItNeverTrailsTheHeadingByMuch) {
    Frames(1);
    // The animal turns at 120 degrees a second for two seconds.
    float worst = 0;
    for (int i = 0; i < 100; ++i) {
        Gator().SetEulerAngles({0, 90 + 2.4f * static_cast<float>(i + 1), 0});
        Frames(1);
        worst = std::max(worst, std::fabs(Mathf::DeltaAngle(Yaw(), Gator().eulerAngles().y)));
    }
    EXPECT_LE(worst, 20.01f);
    EXPECT_GT(worst, 5);  // still a follow, not a bolt-on
    Step(1);
    EXPECT_NEAR(Mathf::DeltaAngle(Yaw(), Gator().eulerAngles().y), 0, 0.5);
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

// The same rig behind an animal at the origin heading +z, with scenery to put in the way: a palm
// trunk (solid), a hut (a sensing volume tagged "obstacle"), a villager and a water zone (both
// looked through).
constexpr const char* kObstacles = R"({ "objects": [
  { "name": "GameManager", "components": [
      { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator", "MainCamera": "/Rig" } ] },
  { "name": "Gator", "tag": "Player", "transform": { "position": [0, 4.3, 0] }, "components": [
      { "type": "Rigidbody", "useGravity": false, "constraints": 116 },
      { "type": "CapsuleCollider", "center": [0, 0.4, 0], "radius": 0.4, "height": 2.4, "direction": 2 } ] },
  { "name": "Water", "tag": "Water", "transform": { "position": [0, 4, 0] }, "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [60, 4, 60] } ] },
  { "name": "Palm", "active": false, "transform": { "position": [0, 4.3, -3.5] }, "components": [
      { "type": "CapsuleCollider", "center": [0, 2, 0], "radius": 0.3, "height": 4 } ] },
  { "name": "Hut", "tag": "obstacle", "active": false, "transform": { "position": [0, 4.3, -5] }, "components": [
      { "type": "BoxCollider", "isTrigger": true, "center": [0, 1.9, 0], "size": [2.8, 3.2, 2.8] } ] },
  { "name": "Villager", "tag": "Human", "active": false, "transform": { "position": [0, 4.3, -3] }, "components": [
      { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8 } ] },
  { "name": "Rig", "components": [ { "type": "ChaseCamera" } ],
    "children": [ { "name": "Camera", "transform": { "position": [0, 3.1, -6.8], "rotation": [16, 0, 0] } } ] }
] })";

class ChaseCameraObstacleTest : public test::GameTest {
protected:
    void SetUp() override {
        LoadScene(kObstacles);
        Frames(2);
    }
    Vector3 CameraAt() { return Object("/Rig/Camera").transform().position(); }
    // Whether the straight line from the camera to the animal's middle meets `what`'s collider.
    bool Blocks(const std::string& what) {
        const Vector3 from = CameraAt(), to = Object("/Gator").transform().position() + Vector3{0, 1.2f, 0};
        RaycastHit hit;
        const Vector3 way = to - from;
        return Physics::Raycast(from, way.normalized(), hit, way.magnitude(), Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Collide) &&
               hit.collider && &hit.collider->gameObject() == &Object(what);
    }
};

TEST_F(ChaseCameraObstacleTest, PullsInFrontOfWhatBlocksTheViewAndEasesBackOut) {
    const Vector3 clear = CameraAt();
    EXPECT_NEAR(clear.z, -6.8, 0.05);
    for (const char* obstacle : {"/Palm", "/Hut"}) {
        SCOPED_TRACE(obstacle);
        Object(obstacle).SetActive(true);
        Frames(1);
        const Vector3 in = CameraAt();
        EXPECT_GT(in.z, Object(obstacle).transform().position().z);  // on the animal's side of it, at once
        EXPECT_FALSE(Blocks(obstacle));
        EXPECT_GT(Vector3::Distance(in, Object("/Gator").transform().position()), 1.2f);
        Object(obstacle).SetActive(false);
        Frames(1);
        EXPECT_LT(CameraAt().z, in.z + 0.5f);  // gently, not in one jump
        Step(4);
        EXPECT_NEAR(Vector3::Distance(CameraAt(), clear), 0, 0.05);
    }
}

TEST_F(ChaseCameraObstacleTest, LooksPastPeopleAndSensingVolumes) {
    Object("/Villager").SetActive(true);
    Frames(1);
    EXPECT_NEAR(CameraAt().z, -6.8, 0.05);
}

}  // namespace
}  // namespace sj
