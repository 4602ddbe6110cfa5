/*
 * Loads one tagged person on baked ground, sets its alarm and death flags by hand and, after a
 * frame, reads the outcome from its NavMeshAgent or from whether the object still exists. The
 * flight test expects the alarm flag to come back cleared, so its loop raises it afresh every
 * round.
 */
#include "game/npc/ai_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

class AIScriptTest : public GameTest {
protected:
    // Ground under all four flight points and one person tagged `tag`.
    void Load(const std::string& tag) {
        NavBakeSettings& bake = NavSystem::Of(engine()).settings;
        bake.cellSize = 0.5f;
        bake.tileSize = 96;
        // The box covers x from -150 to 50 and z from -45 to 15, which takes in flight points from
        // -140 to 35 and -30 to 0.
        LoadScene(SceneJson()
                      .Add(ObjectJson("Ground").At(-50, -0.5, -15)
                               .With(ComponentJson("BoxCollider").Set("size", {200, 1, 60}))
                               .With(ComponentJson("NavMeshSource")))
                      .Add(ObjectJson("Person").Tag(tag).With(ComponentJson("NavMeshAgent")).With(ComponentJson("AIScript")))
                      .Text());
        Frames(1);
    }
    AIScript& Script() { return Get<AIScript>("/Person"); }
    NavMeshAgent& Agent() { return Get<NavMeshAgent>("/Person"); }
};

TEST_F(AIScriptTest, AnAlarmSendsAPeoplekillPersonToOneOfFourPoints) {
    Load("peoplekill");
    std::set<std::pair<int, int>> seen;
    // If the four points are equally likely, 80 draws miss one with a chance below one in a
    // billion.
    for (int i = 0; i < 80; ++i) {
        Script().isDangerAround = true;
        Frames(1);
        ASSERT_FALSE(Script().isDangerAround);
        const Vector3 to = Agent().destination();
        seen.insert({static_cast<int>(std::lround(to.x)), static_cast<int>(std::lround(to.z))});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{-140, 0}, {35, 0}, {15, -30}, {-100, -30}}));
}

TEST_F(AIScriptTest, OnlyAPeoplekillPersonRunsAndTheDeadGoAfterThreeSeconds) {
    Load("Human");
    Script().isDangerAround = true;
    Frames(1);
    EXPECT_FALSE(Agent().hasPath());
    Script().isDied = true;
    Script().isDangerAround = true;
    Frames(1);
    EXPECT_FALSE(Agent().enabled());
    // Still under 3 s with the frame before it; the next 0.2 s goes past.
    Step(2.9);
    ASSERT_NE(Find("/Person"), nullptr);
    Step(0.2);
    EXPECT_EQ(Find("/Person"), nullptr);
}

}  // namespace
}  // namespace sj::test
