#include "game/npc/controller.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// A strip of ground along the world's x axis, wide enough for every flight, and one person
// without a route at `x`.
std::string Scene(float x, bool withAgent = true) {
    ObjectJson stander = ObjectJson("Stander").Tag("Human").At(x, 0, 5);
    if (withAgent) stander.With(ComponentJson("NavMeshAgent").Set("speed", 6));
    stander.With(ComponentJson("Animator").Set("controller", {{"asset", "person/controller"}})).With(ComponentJson("Controller"));
    return SceneJson()
        .Add(ObjectJson("Ground").At(60, -0.5, 0)
                 .With(ComponentJson("BoxCollider").Set("size", {400, 1, 20}))
                 .With(ComponentJson("NavMeshSource")))
        .Add(stander)
        .Text();
}

class ControllerTest : public GameTest {
protected:
    void Load(float x, bool withAgent = true) {
        NavBakeSettings& bake = NavSystem::Of(engine()).settings;
        bake.cellSize = 0.5f;
        bake.tileSize = 96;
        LoadScene(Scene(x, withAgent));
        Frames(1);
    }
    Controller& Person() { return Get<Controller>("/Stander"); }
    NavMeshAgent& Agent() { return Get<NavMeshAgent>("/Stander"); }
    bool Anim(const char* name) { return Get<Animator>("/Stander").GetBool(name); }
};

// Each alarm is one flight, to a point on the x axis from -130 to -1 or from 131 to 249.
TEST_F(ControllerTest, EachAlarmSendsOneFlightToThePointsOfTheAxis) {
    Load(60);
    bool left = false, right = false;
    for (int i = 0; i < 80; ++i) {
        Person().isDangerAround = true;
        Frames(1);
        ASSERT_FALSE(Person().isDangerAround);
        const Vector3 to = Agent().destination();
        ASSERT_TRUE((to.x >= -130.3f && to.x <= -0.7f) || (to.x >= 130.7f && to.x <= 249.3f)) << to.x;
        ASSERT_NEAR(to.z, 0, 0.3f);
        left = left || to.x < 0;
        right = right || to.x > 0;
    }
    EXPECT_TRUE(left && right);
    EXPECT_TRUE(Anim("run"));
    EXPECT_FALSE(Anim("idle") || Anim("walk"));
    const Vector3 to = Agent().destination();
    Frames(10);
    EXPECT_EQ(Agent().destination(), to);  // no new flight without a new alarm
}

TEST_F(ControllerTest, AStoppedPersonIsReleasedAndTurnsToItsFlight) {
    Load(60);
    Agent().Stop();
    Person().isDangerAround = true;
    Frames(1);
    EXPECT_FALSE(Agent().isStopped());
    const float x = Agent().destination().x;
    const Vector3 facing = Person().transform().forward();
    EXPECT_NEAR(facing.y, 0, 1e-4f);  // upright
    EXPECT_GT(facing.x * (x - 60), 0);
    const float before = Person().transform().position().x;
    Frames(50);
    EXPECT_GT((Person().transform().position().x - before) * (x - 60), 0);
}

// Without its agent, or off the mesh, a person only shows that it runs.
TEST_F(ControllerTest, WithoutAWayToRunItOnlyShowsRunning) {
    struct Case {
        const char* name;
        float x;
        bool agent;
    };
    for (const Case c : {Case{"no agent", 60, false}, Case{"off the mesh", 400, true}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Load(c.x, c.agent);
        Person().isDangerAround = true;
        Frames(1);
        EXPECT_FALSE(Person().isDangerAround);
        EXPECT_TRUE(Anim("run"));
        EXPECT_EQ(Person().transform().position().x, c.x);
    }
}

}  // namespace
}  // namespace sj::test
