// Navigation through the engine: a mesh baked from the scene's sources, agents moving objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/check_scenes.h"
#include "platform/data/scene_loader.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "tests/support/engine_test.h"

namespace sj {
namespace {

class NavComponents : public test::EngineTest {
protected:
    void SetUp() override {
        // Ground 40 x 40 and a beach of the "Jump" area beside it.
        GameObject& ground = GameObject::Create("ground");
        // The box is 1 high, so a centre at -0.5 puts its top face, the walkable surface, at y =
        // 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {40, 1, 40};
        ground.AddComponent<NavMeshSource>();
        GameObject& beach = GameObject::Create("beach");
        // The beach spans x 25 to 35 while the ground ends at x = 20. The 5 unit gap keeps the two
        // surfaces apart.
        beach.transform().SetPosition({30, -0.5f, 0});
        beach.AddComponent<BoxCollider>().size = {10, 1, 10};
        beach.AddComponent<NavMeshSource>().area = 2;
        // Settings are read by the bake, so they have to be in place before it runs.
        NavSystem::Of(engine()).settings.tileSize = 48;
        ASSERT_TRUE(NavSystem::Of(engine()).Bake());
    }
    NavMeshAgent& Walker(Vector3 at) {
        GameObject& o = GameObject::Create("walker");
        o.transform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavComponents, SamplePositionUsesTheSceneMeshAndAreaMask) {
    NavMeshHit hit;
    // The query point is 2 above the floor and the reach is 3, so it hits. The same point raised
    // to y = 5 below is out of reach.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 2, 4}, hit, 3, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 3, 0.1f);
    EXPECT_NEAR(hit.position.z, 4, 0.1f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 4}, hit, 3, NavMesh::AllAreas));
    // An area name gives an index, while the mask wants one bit per area, hence the shift.
    const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
    // With the beach masked out the nearest allowed ground is 10 units away, beyond the reach of
    // 2. The next line differs only in its mask.
    EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 0}, hit, 2, walkable));
    EXPECT_TRUE(NavMesh::SamplePosition({30, 0, 0}, hit, 2, NavMesh::AllAreas));
}

TEST_F(NavComponents, AgentWalksItsObjectFacingItsWayAndStopsShort) {
    NavMeshAgent& agent = Walker({-15, 0, -15});
    // With the target at x = 15 and 2 to spare, the agent should come to rest at x = 13, as
    // checked at the end.
    agent.stoppingDistance = 2;
    Frames(1);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({15, 0, -15}));
    // The straight line here is 30 long. A 0 while the path is pending would read as having
    // arrived.
    EXPECT_GT(agent.remainingDistance(), 25);  // pending: the straight distance, not 0
    Frames(30);
    const Transform& t = agent.transform();
    EXPECT_GT(t.position().x, -14);
    // 72 degrees at 120 a second takes 0.6 s, which is 30 frames of 0.02 s. The agent is still
    // turning from +Z towards +X, which is yaw 90.
    EXPECT_NEAR(t.eulerAngles().y, 72, 1);  // turning at 120 degrees a second
    float last = agent.remainingDistance();
    Frames(25);
    EXPECT_LT(agent.remainingDistance(), last);
    EXPECT_NEAR(t.eulerAngles().y, 90, 1);  // walking along +X
    Frames(500);
    EXPECT_NEAR(t.position().x, 13, 0.1f);
    EXPECT_LE(agent.remainingDistance(), 2.01f);
    EXPECT_LT(agent.velocity().magnitude(), 0.05f);
}

TEST_F(NavComponents, StoppedAgentHoldsAndSpeedZeroHolds) {
    NavMeshAgent& agent = Walker({-15, 0, 0});
    Frames(1);
    agent.SetDestination({15, 0, 0});
    Frames(50);
    agent.Stop();
    Frames(50);
    // The position is taken 50 frames after Stop, so that any braking distance is already behind
    // it.
    const float held = agent.transform().position().x;
    Frames(50);
    EXPECT_NEAR(agent.transform().position().x, held, 0.01f);
    EXPECT_TRUE(agent.isStopped());
    // Resume lifts the stop first, so that from here on the zero speed alone is what holds the
    // agent.
    agent.Resume();
    agent.speed = 0;  // an idle animal keeps its path but stands
    Frames(100);
    EXPECT_NEAR(agent.transform().position().x, held, 0.05f);
    agent.speed = 7;
    // No new destination is given: reaching x = 15 shows that both the stop and the zero speed
    // kept the old path.
    Frames(300);
    EXPECT_NEAR(agent.transform().position().x, 15, 0.2f);
}

TEST_F(NavComponents, AgentOffTheMeshIsInertAndSaysSo) {
    // The capture has to start before the walker is made, because the message is logged while the
    // component is being added.
    LogCapture log;
    NavMeshAgent& agent = Walker({100, 0, 100});
    EXPECT_TRUE(log.Contains("not close enough to the navigation mesh"));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    agent.Stop();
    Frames(20);
    // The comparison is exact: an agent without a mesh must not write to its object's transform at
    // all.
    EXPECT_EQ(agent.transform().position(), Vector3(100, 0, 100));
    EXPECT_TRUE(agent.Warp({0, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavComponents, MovingTheTransformMovesTheAgentAndDisablingLeavesTheMesh) {
    NavMeshAgent& agent = Walker({-10, 0, 0});
    Frames(1);
    agent.SetDestination({10, 0, 0});
    // The agent is on its way along X when its object is moved. Two frames are far too short to
    // walk 10 units, so z near 10 shows the agent took over the new position instead of writing
    // its old one back.
    agent.transform().SetPosition({0, 0, 10});  // a spawner puts it elsewhere
    Frames(2);
    EXPECT_NEAR(agent.transform().position().z, 10, 0.3f);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    agent.SetEnabled(true);
    // Enabling puts the agent back on the mesh at once, with no frame in between.
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavComponents, AvoidanceTypeComesFromSceneDataAndTheCheckRejectsAnUnknownOne) {
    // The scene text names the enum values, and the third object leaves the field out to show that
    // the default is Medium.
    const PreparedScene prepared = PrepareSceneText(SceneFiles::InMemory(), "crowd.json", R"({ "objects": [
      { "name": "near", "components": [ { "type": "NavMeshAgent", "obstacleAvoidanceType": "High" } ] },
      { "name": "far", "components": [ { "type": "NavMeshAgent", "obstacleAvoidanceType": "None" } ] },
      { "name": "plain", "components": [ { "type": "NavMeshAgent" } ] } ] })");
    ASSERT_TRUE(prepared.ok()) << prepared.ErrorText();
    prepared.Build(engine());
    auto avoidance = [](const char* name) { return GameObject::Find(name)->GetComponent<NavMeshAgent>()->obstacleAvoidanceType; };
    EXPECT_EQ(avoidance("near"), ObstacleAvoidanceType::High);
    EXPECT_EQ(avoidance("far"), ObstacleAvoidanceType::None);
    EXPECT_EQ(avoidance("plain"), ObstacleAvoidanceType::Medium);

    const std::filesystem::path dir = std::filesystem::path(SWAMPJAW_BINARY_DIR) / "nav_tests_bad_avoidance";
    std::filesystem::create_directories(dir / "scenes");
    // CheckScenes is given a folder holding build_list.json and a scenes folder, with each listed
    // name matching a file in it. The misspelt value sits in the only scene listed.
    std::ofstream(dir / "build_list.json") << R"({"scenes": ["Crowd"]})";
    std::ofstream(dir / "scenes" / "Crowd.json")
        << R"({ "objects": [ { "name": "a", "components": [ { "type": "NavMeshAgent", "obstacleAvoidanceType": "Hgh" } ] } ] })";
    ::testing::internal::CaptureStderr();
    // The unknown value makes the check return 1. The message on stderr names the component, the
    // field, the bad text and the values allowed.
    EXPECT_EQ(CheckScenes(dir.string()), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "NavMeshAgent.obstacleAvoidanceType: \"Hgh\" is not a value of ObstacleAvoidanceType (None, Low, Medium, High)"),
              std::string::npos);
}

// The agent exists before there is any mesh. No frame runs between the bake and the last check, so
// Bake itself must place the agents that are waiting.
TEST(NavSystemBake, AgentsCreatedBeforeTheBakeArePlacedByIt) {
    Engine engine;
    GameObject& o = GameObject::Create("early");
    auto& agent = o.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {20, 1, 20};
    ground.AddComponent<NavMeshSource>();
    EXPECT_TRUE(NavSystem::Of(engine).Bake());
    EXPECT_TRUE(agent.isOnNavMesh());
}

}  // namespace
}  // namespace sj
