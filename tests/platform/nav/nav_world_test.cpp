// Recast bake, Detour sampling and DetourCrowd agents on plain data.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/nav/nav_world.h"

namespace sj {
namespace {

// A square floor of the given half size at height y, optionally with a box standing on it.
void AddQuad(NavGeometry& g, float cx, float cz, float half, float y, int area) {
    // Both triangles are wound so that their cross product points to +Y. Recast judges slope by
    // that normal, so the reverse order would make the floor count as a ceiling.
    g.Add({{cx - half, y, cz - half}, {cx + half, y, cz - half}, {cx + half, y, cz + half}, {cx - half, y, cz + half}},
          {0, 2, 1, 0, 3, 2}, Matrix4x4{}, area);
}
// Corners 0 to 3 are the bottom ring and 4 to 7 the top. The ten triangles cover the top and the
// four sides; the bottom face is left out.
void AddBox(NavGeometry& g, Vector3 lo, Vector3 hi, int area) {
    const std::vector<Vector3> v{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                                 {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    g.Add(v, {4, 6, 5, 4, 7, 6, 0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7}, Matrix4x4{}, area);
}

class NavWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavGeometry g;
        // The floor runs from -20 to 20 on both axes. The wall below reaches only to z = -10 and z
        // = 10, which leaves a way round at either end.
        AddQuad(g, 0, 0, 20, 0, 0);
        AddBox(g, {-2, 0, -10}, {2, 1.5f, 10}, kNavNotWalkable);  // a wall, too low to stand under
        // The pad spans x 55 to 65, 35 units from the floor's edge, so no path joins the two.
        AddQuad(g, 60, 0, 5, 0, 2);                             // a separate "Jump" pad
        NavBakeSettings s;
        s.tileSize = 48;
        std::string error;
        ASSERT_TRUE(nav.Bake(g, s, error)) << error;
    }
    void Run(float seconds) {
        // Time advances in fixed steps of 0.02 s, so 0.5 s makes 25 updates. The conversion
        // truncates, and a leftover part of a step is dropped.
        for (int i = 0; i < int(seconds / 0.02f); ++i) nav.Update(0.02f);
    }
    NavWorld nav;
};

TEST_F(NavWorldTest, SamplePositionFindsTheNearestPointWithinDistanceAndAreas) {
    auto hit = nav.SamplePosition({5, 3, 5}, 4, kNavAllAreas);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 5, 0.1f);
    EXPECT_NEAR(hit->position.y, 0, 0.35f);
    EXPECT_EQ(hit->area, 0);
    // The mask is the area's bit: area 0 gives 1 << 0, which is 1.
    EXPECT_EQ(hit->mask, 1);
    EXPECT_FALSE(nav.SamplePosition({5, 3, 5}, 2.5f, kNavAllAreas));  // the mesh is ~3 below
    EXPECT_FALSE(nav.SamplePosition({30, 0, 0}, 5, kNavAllAreas));   // nothing near
    // The wall is 4 thick, so from its middle the nearest floor is at least 2 away and a reach of
    // 1 finds nothing.
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1, kNavAllAreas));    // inside the wall
    EXPECT_FALSE(nav.SamplePosition({60, 0, 0}, 1, 1 << 0));         // the pad is not "Walkable"
    hit = nav.SamplePosition({60, 0, 0}, 1, 1 << 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->area, 2);
    EXPECT_EQ(NavAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavAreaFromName("Jump"), 2);
    // An unknown name gives -1, which must be checked for before it is used as a shift count.
    EXPECT_EQ(NavAreaFromName("Lava"), -1);
}

TEST_F(NavWorldTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    NavAgentParams p;
    p.stoppingDistance = 1.0f;
    // The agent and its target lie on opposite sides of the wall, so the straight line between
    // them is blocked.
    const NavAgentId a = nav.AddAgent({-10, 0, 0}, 0, p);
    ASSERT_TRUE(nav.Agent(a).onMesh);
    ASSERT_TRUE(nav.SetDestination(a, {10, 0, 0}));
    const float straight = nav.RemainingDistance(a);
    EXPECT_NEAR(straight, 20, 0.5f);  // while planning: the straight distance, never 0
    nav.Update(0.02f);
    float last = nav.RemainingDistance(a);
    // One update is enough to have the path. By way of the wall's corners it is about 12.8 + 4 +
    // 12.8 = 29.6 long, against 20 straight.
    EXPECT_GT(last, 24);  // the path goes round the wall
    int shrinking = 0, samples = 0;
    for (int i = 0; i < 50; ++i) {
        Run(0.2f);
        const float now = nav.RemainingDistance(a);
        // The comparison adds 1 for each sample that got closer. More than half is enough, because
        // the distance stops falling once the agent has arrived.
        shrinking += now < last;
        ++samples;
        last = now;
        EXPECT_LT(std::fabs(nav.Agent(a).position.x), 30);
    }
    EXPECT_GT(shrinking, samples / 2);
    Run(10);
    const NavAgentState& s = nav.Agent(a);
    // The target borrows the agent's own height, so only the horizontal distance counts and the
    // mesh's height error stays out of it.
    const float d = Vector3::Distance(s.position, {10, s.position.y, 0});
    EXPECT_LE(d, 1.05f);
    EXPECT_GE(d, 0.5f);  // braked short of the point, as asked
    EXPECT_LT(s.velocity.magnitude(), 0.05f);
    EXPECT_LE(nav.RemainingDistance(a), 1.05f);
}

TEST_F(NavWorldTest, AgentTurnsTowardItsMotionAtItsAngularSpeed) {
    NavAgentParams p;
    p.angularSpeed = 90;
    const NavAgentId a = nav.AddAgent({-10, 0, 15}, 0, p);  // facing +Z
    ASSERT_TRUE(nav.SetDestination(a, {-10, 0, -15}));       // behind it
    Run(0.5f);
    const float yaw = nav.Agent(a).yaw;
    // Half a second at 90 degrees a second is 45, plus 1 for tolerance. The absolute value is used
    // because turning left or right is equally short when the target is straight behind.
    EXPECT_LE(std::fabs(yaw), 46);  // at most 90 degrees a second
    EXPECT_GT(std::fabs(yaw), 10);
    // The total is now 3.5 s, enough for 315 degrees, so the half turn must be complete.
    Run(3);
    EXPECT_NEAR(std::fabs(nav.Agent(a).yaw), 180, 1);
}

TEST_F(NavWorldTest, StopHoldsTheAgentAndResumeCarriesOn) {
    const NavAgentId a = nav.AddAgent({-10, 0, 15}, 0, {});
    ASSERT_TRUE(nav.SetDestination(a, {-10, 0, -15}));
    Run(1);
    nav.SetStopped(a, true);
    Run(1);
    // The agent gets a second to brake before its place is noted, and must then keep it for
    // another second.
    const Vector3 held = nav.Agent(a).position;
    Run(1);
    EXPECT_LT(Vector3::Distance(held, nav.Agent(a).position), 0.01f);
    nav.SetStopped(a, false);
    Run(10);
    // The original destination is reached without being set again, so stopping must not discard
    // it.
    EXPECT_LT(Vector3::Distance(nav.Agent(a).position, {-10, nav.Agent(a).position.y, -15}), 0.2f);
}

TEST_F(NavWorldTest, AgentOffTheMeshIsInertUntilWarpedOn) {
    const NavAgentId a = nav.AddAgent({100, 0, 100}, 0, {});
    EXPECT_FALSE(nav.Agent(a).onMesh);
    EXPECT_FALSE(nav.SetDestination(a, {0, 0, 10}));
    Run(1);
    EXPECT_EQ(nav.Agent(a).position, Vector3(100, 0, 100));
    // Infinity cannot be mistaken for arrival, as a distance of 0 could.
    EXPECT_TRUE(std::isinf(nav.RemainingDistance(a)));
    // Warp puts the agent on the mesh at once. The destination refused above is not remembered, so
    // a new one is given.
    EXPECT_TRUE(nav.Warp(a, {10, 0, 10}));
    EXPECT_TRUE(nav.Agent(a).onMesh);
    EXPECT_TRUE(nav.SetDestination(a, {10, 0, 15}));
}

TEST_F(NavWorldTest, AvoidanceQualityDecidesWhetherAnAgentSteersRoundAnother) {
    // A walker heads for a standing agent a little off its line: with avoidance it swerves
    // before they touch; without, it holds its line until they meet (the crowd only keeps the two
    // from overlapping). Either way it gets there.
    const struct {
        ObstacleAvoidanceType type;
        bool swerves;
    } cases[] = {{ObstacleAvoidanceType::None, false},
                 {ObstacleAvoidanceType::Low, true},
                 {ObstacleAvoidanceType::High, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        NavAgentParams walker;
        walker.avoidance = c.type;
        walker.autoBraking = false;
        // The stander is 0.2 to the side of the walker's line x = 12, close enough to be in the
        // way and off centre enough to give a clear side to pass on.
        const NavAgentId stander = nav.AddAgent({12.2f, 0, 0}, 0, {});
        const NavAgentId a = nav.AddAgent({12, 0, -12}, 0, walker);
        ASSERT_TRUE(nav.SetDestination(a, {12, 0, 12}));
        float widest = 0;  // off the line, before they could touch
        // 600 steps of 0.02 s give the walker 12 s for its 24 units.
        for (int i = 0; i < 600; ++i) {
            nav.Update(0.02f);
            const Vector3 p = nav.Agent(a).position;
            // Only the approach is measured, with the stander at z = 0. Nearer than this the crowd
            // pushes touching agents apart, which would move even a walker without avoidance
            // sideways.
            if (p.z > -4 && p.z < -1.3f) widest = std::max(widest, std::fabs(p.x - 12));
        }
        if (c.swerves)
            EXPECT_GT(widest, 0.15f);
        else
            EXPECT_LT(widest, 0.02f);
        EXPECT_GT(nav.Agent(a).position.z, 11);
        // Both agents go before the next case, which would otherwise meet leftovers standing on
        // its line.
        nav.RemoveAgent(a);
        nav.RemoveAgent(stander);
    }
}

TEST_F(NavWorldTest, ManyAgentsGrowTheCrowd) {
    std::vector<NavAgentId> ids;
    // The grid has 15 columns and 20 rows, from x = -18 to -2.6 and z = -18 to 14.3. The last
    // column is only 0.6 from the wall's face, so the count below does not ask for all 300 to be
    // on the mesh.
    for (int i = 0; i < 300; ++i) ids.push_back(nav.AddAgent({-18 + (i % 15) * 1.1f, 0, -18 + (i / 15) * 1.7f}, 0, {}));
    int on = 0;
    for (auto id : ids) on += nav.Agent(id).onMesh;
    EXPECT_GT(on, 250);
    // All of them head for one point, which makes the enlarged crowd plan and steer together.
    // Nothing is checked afterwards: the run only has to get through.
    for (auto id : ids) nav.SetDestination(id, {15, 0, 15});
    Run(0.5f);
}

TEST(NavWorld, BakeRejectsBadGeometry) {
    NavWorld nav;
    std::string error;
    EXPECT_FALSE(nav.Bake({}, {}, error));
    EXPECT_EQ(error, "no walkable geometry");
    NavGeometry g;
    g.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 9 points past the three vertices and must be caught before anything is read through
    // it.
    g.indices = {0, 1, 9};
    g.areas = {0};
    EXPECT_FALSE(nav.Bake(g, {}, error));
    EXPECT_EQ(error, "a triangle index is out of range");
    // The indices are valid again and wound upwards, so the NaN vertex is the only reason left to
    // refuse.
    g.indices = {0, 2, 1};
    g.vertices[1].x = NAN;
    EXPECT_FALSE(nav.Bake(g, {}, error));
    // A failed bake leaves no mesh behind, and a query without one simply finds nothing.
    EXPECT_FALSE(nav.HasMesh());
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 10, kNavAllAreas));
}

}  // namespace
}  // namespace sj
