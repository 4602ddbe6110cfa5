#include "game/npc/npc_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/npc/scared_find_direction.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// A person walking a route: a kinematic body (so its capsule meets trigger volumes), its agent,
// the person controller and its route. `extra` adds fields to the NpcController.
struct Person {
    std::string name = "Walker";
    float x = 6, z = -10, yaw = 0;  // beside the route, where no flight crosses a waypoint
    bool patrols = true, randomPath = false;
    int waypoints = 4;  // the first n of the scene's waypoints W0..W4
    std::vector<ObjectJson> children;
};

ObjectJson PersonJson(const Person& p) {
    Json route = Json::array();
    for (int i = 0; i < p.waypoints; ++i) route.push_back("/W" + std::to_string(i));
    return ObjectJson(p.name).Tag("Human").At(p.x, 0, p.z).Rotation(0, p.yaw, 0)
        .With(ComponentJson("Rigidbody").Set("isKinematic", true))
        .With(ComponentJson("CapsuleCollider").Set("center", {0, 0.9, 0}).Set("radius", 0.35).Set("height", 1.8))
        .With(ComponentJson("NavMeshAgent"))
        .With(ComponentJson("Animator").Set("controller", {{"asset", "person/controller"}}))
        .With(ComponentJson("NpcController").Set("patrolling", p.patrols).Set("RandomPath", p.randomPath).Set("WayPoint", route))
        .Children(p.children);
}

// Five waypoints with their volumes, 8 apart along +z from the origin.
std::vector<ObjectJson> Waypoints() {
    std::vector<ObjectJson> out;
    for (int i = 0; i < 5; ++i)
        out.push_back(ObjectJson("W" + std::to_string(i)).At(0, 0, 8 * i)
                          .With(ComponentJson("BoxCollider").Set("isTrigger", true).Set("size", {2, 3, 2}).Set("center", {0, 1, 0}))
                          .With(ComponentJson("patrolling")));
    return out;
}

class NpcControllerTest : public GameTest {
protected:
    // A square of ground `size` wide around the origin, the waypoints and `objects`.
    void Load(const std::vector<ObjectJson>& objects, double size = 260) {
        NavBakeSettings& bake = NavSystem::Of(engine()).settings;
        bake.cellSize = 0.5f;
        bake.tileSize = 96;
        LoadScene(SceneJson()
                      .Add(ObjectJson("Ground").At(0, -0.5, 0)
                               .With(ComponentJson("BoxCollider").Set("size", {size, 1, size}))
                               .With(ComponentJson("NavMeshSource")))
                      .Add(Waypoints())
                      .Add(objects)
                      .Text());
    }
    NpcController& Npc(const std::string& name = "Walker") { return Get<NpcController>("/" + name); }
    NavMeshAgent& Agent(const std::string& name = "Walker") { return Get<NavMeshAgent>("/" + name); }
    Animator& Anims(const std::string& name = "Walker") { return Get<Animator>("/" + name); }
    std::string Showing(const std::string& name = "Walker") {
        Animator& a = Anims(name);
        std::string s;
        for (const char* b : {"idle", "walk", "run"})
            if (a.GetBool(b)) s += s.empty() ? b : std::string("+") + b;
        return s;
    }
    Vector3 Waypoint(int i) { return Object("/W" + std::to_string(i)).transform().position(); }
};

TEST_F(NpcControllerTest, ARouteStartsAtARandomWaypointAndWalksToIt) {
    std::set<int> starts;
    for (int seed = 1; seed <= 40 && starts.size() < 4; ++seed) {
        RestartEngine();
        Random::InitState(seed);
        Load({PersonJson({})});
        EXPECT_EQ(Npc().path, Npc().old_path);
        starts.insert(Npc().path);
    }
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2, 3}));
    Frames(1);
    EXPECT_EQ(Showing(), "walk");
    EXPECT_NEAR((Agent().destination() - Waypoint(Npc().path)).magnitude(), 0, 0.3f);
}

// Arriving in a waypoint's volume moves a person on an ordered route to the next, wrapping at the end.
TEST_F(NpcControllerTest, ArrivingAtAWaypointGoesOnToTheNext) {
    struct Case {
        int walkingTo, next;
        const char* line;
    };
    for (const Case c : {Case{1, 2, "increase2"}, Case{3, 0, "reset0"}}) {
        SCOPED_TRACE(c.line);
        RestartEngine();
        Person p;
        p.x = 3;
        p.z = 8.0f * c.walkingTo - 3;
        Load({PersonJson(p)});
        Npc().path = c.walkingTo;
        LogCapture log;
        for (int i = 0; i < 250 && Npc().path == c.walkingTo; ++i) Frames(1);
        EXPECT_TRUE(log.HasLine(c.line));
        EXPECT_EQ(Npc().path, c.next);
        EXPECT_NEAR((Agent().destination() - Waypoint(c.next)).magnitude(), 0, 0.3f);
        EXPECT_EQ(Showing(), "walk");
    }
}

// A random route draws among all waypoints but the last and never repeats its pick: a route of
// two alternates.
TEST_F(NpcControllerTest, RandomRouteNeverPicksTheLastNorRepeats) {
    struct Case {
        int waypoints;
        std::set<int> picked;
    };
    for (const Case& c : {Case{2, {0, 1}}, Case{5, {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.waypoints);
        RestartEngine();
        Person p;
        p.randomPath = true;
        p.waypoints = c.waypoints;
        Load({PersonJson(p)});
        Frames(1);
        std::set<int> seen;
        int last = Npc().path;
        for (int i = 0; i < 200; ++i) {
            Npc().StartPatrolling();
            ASSERT_NE(Npc().path, last);
            ASSERT_EQ(Npc().old_path, Npc().path);
            seen.insert(last = Npc().path);
        }
        EXPECT_EQ(seen, c.picked);
        EXPECT_NEAR((Agent().destination() - Waypoint(last)).magnitude(), 0, 0.3f);
    }
}

TEST_F(NpcControllerTest, AStanderIdlesRunsWhenFrightenedAndStopsFourSecondsLater) {
    Person p;
    p.patrols = false;
    Load({PersonJson(p)});
    Frames(1);
    EXPECT_EQ(Showing(), "idle");
    EXPECT_FALSE(Agent().hasPath());
    Npc().RunScared(ScaryDirection::Backward);
    EXPECT_EQ(Showing(), "run");
    Step(3.9);
    EXPECT_EQ(Showing(), "run");
    EXPECT_LT(Npc().transform().position().z, -5);  // running off along -z
    Step(0.2);
    EXPECT_EQ(Showing(), "idle");
    EXPECT_TRUE(Agent().isStopped());
    Step(1);  // braking
    const float held = Npc().transform().position().z;
    Step(1);
    EXPECT_NEAR(Npc().transform().position().z, held, 0.1f);
}

// The aim of a flight is counted from the world's origin: direction x 110, whoever flees.
TEST_F(NpcControllerTest, PeopleFacingAlikeFleeToTheSamePoint) {
    struct Case {
        ScaryDirection direction;
        Vector3 aim;  // for people facing +x
    };
    Person a, b;
    a.name = "A", a.x = -20, a.z = 30, a.yaw = 90, a.patrols = false;
    b.name = "B", b.x = 40, b.z = -10, b.yaw = 90, b.patrols = false;
    Load({PersonJson(a), PersonJson(b)});
    Frames(1);
    for (const Case c : {Case{ScaryDirection::Forward, {110, 0, 0}}, Case{ScaryDirection::Backward, {-110, 0, 0}},
                         Case{ScaryDirection::Right, {0, 0, -110}}, Case{ScaryDirection::Left, {0, 0, 110}}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        for (const char* who : {"A", "B"}) {
            Npc(who).RunScared(c.direction);
            EXPECT_NEAR((Agent(who).destination() - c.aim).magnitude(), 0, 0.3f) << who;
            EXPECT_EQ(Showing(who), "run");
        }
    }
}

// A flight that has no direction, or no mesh near its aim, only switches the person to running.
TEST_F(NpcControllerTest, AFlightWithNowhereToGoOnlyRuns) {
    struct Case {
        const char* name;
        int direction;
        float ground;
    };
    for (const Case c : {Case{"unknown direction", 7, 260}, Case{"aim off the mesh", 0, 40}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Load({PersonJson({})}, c.ground);
        Frames(1);
        const Vector3 before = Agent().destination();
        const int path = Npc().path;
        Npc().RunScared(static_cast<ScaryDirection>(c.direction));
        EXPECT_EQ(Showing(), "run");
        EXPECT_EQ(Agent().destination(), before);
        EXPECT_EQ(Npc().path, path);
        EXPECT_FALSE(Npc().IsInvoking());
    }
}

// After a flight a patroller walks its route again 5 s later; a flight other than forward
// re-picks its waypoint among all but the last.
TEST_F(NpcControllerTest, APatrollerWalksAgainFiveSecondsAfterAFlight) {
    Load({PersonJson({})});
    Frames(1);
    std::set<int> picks;
    for (int i = 0; i < 60; ++i) {
        Npc().RunScared(ScaryDirection::Left);
        picks.insert(Npc().path);
    }
    EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
    Npc().path = 3;
    Npc().RunScared(ScaryDirection::Forward);
    EXPECT_EQ(Npc().path, 3);
    Step(4.9);
    EXPECT_EQ(Showing(), "run");
    Step(0.2);
    EXPECT_EQ(Showing(), "walk");
    EXPECT_EQ(Npc().path, 3);
    EXPECT_NEAR((Agent().destination() - Waypoint(Npc().path)).magnitude(), 0, 0.3f);
}

// A route that cannot give the waypoint it is asked for leaves the person standing, with one line.
TEST_F(NpcControllerTest, ARouteWithoutTheWaypointStandsWithOneLine) {
    struct Case {
        const char* name;
        int waypoints;
        bool randomPath;
        const char* line;
    };
    for (const Case c : {Case{"empty route", 0, false, "Walker has no waypoint 0 on its route of 0; it stands"},
                         Case{"random route of one", 1, true, "Walker has no waypoint 1 on its route of 1; it stands"},
                         Case{"empty random route", 0, true, "Walker has no waypoint 1 on its route of 0; it stands"}}) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        Person p;
        p.waypoints = c.waypoints;
        p.randomPath = c.randomPath;
        Load({PersonJson(p)});
        LogCapture log;
        Frames(1);
        EXPECT_TRUE(log.HasLine(c.line));
        EXPECT_EQ(Showing(), "idle");
        EXPECT_FALSE(Agent().hasPath());
        Npc().RunScared(ScaryDirection::Right);
        Step(6);  // walking on after the flight finds the same hole
        EXPECT_EQ(Showing(), "idle");
    }
}

TEST_F(NpcControllerTest, AWaypointThatIsGoneStandsWithOneLine) {
    Load({PersonJson({})});
    Frames(1);
    Destroy(Object("/W2"));
    Frames(1);
    Npc().path = 2;
    LogCapture log;
    Npc().StartPatrolling();
    EXPECT_TRUE(log.HasLine("Walker has no waypoint 2 on its route of 4; it stands"));
    EXPECT_EQ(Showing(), "idle");
}

TEST_F(NpcControllerTest, NoAgentOrOffTheMeshOrDisabledDoesNothing) {
    Person far;
    far.x = 500;  // off the mesh
    Load({PersonJson(far)});
    Frames(1);
    EXPECT_FALSE(Agent().isOnNavMesh());
    EXPECT_EQ(Showing(), "");  // nothing was asked of the state machine
    Agent().Warp({0, 0, -4});
    Npc().SetEnabled(false);
    Npc().StartPatrolling();
    EXPECT_EQ(Showing(), "");
    EXPECT_FALSE(Agent().hasPath());
}

// The fright volumes: the player entering one sends the person off in its direction.
TEST_F(NpcControllerTest, AFrightVolumeSendsThePersonOffWhenThePlayerEnters) {
    Person p;
    p.patrols = false;
    const auto volume = [](const char* name, double z, const ComponentJson& fright) {
        return ObjectJson(name).At(0, 1, z)
            .With(ComponentJson("BoxCollider").Set("isTrigger", true).Set("size", {4, 2, 2}))
            .With(fright);
    };
    p.children = {volume("Behind", -3,
                         ComponentJson("ScaredFindDirection").Set("m_NpcController", "/Walker").Set("RunDirection", "Forward")),
                  volume("Ahead", 3,
                         ComponentJson("ScaredFindDirection").Set("m_NpcController", "/Walker").Set("RunDirection", 1)
                             .Set("PlayerTag", "Hunter"))};
    auto mover = [](const char* name, const char* tag) {
        return ObjectJson(name).Tag(tag).At(0, 1, -20)
            .With(ComponentJson("Rigidbody").Set("isKinematic", true))
            .With(ComponentJson("SphereCollider").Set("radius", 0.5));
    };
    Load({PersonJson(p), mover("Gator", "Player"), mover("Hunter", "Hunter")});
    Frames(1);
    EXPECT_EQ(Get<ScaredFindDirection>("/Walker/Behind").PlayerTag, "Player");
    const Vector3 at = Npc().transform().position();
    Object("/Hunter").transform().SetPosition(at + Vector3(0, 1, -3));  // not the tag this volume fears
    Frames(2);
    EXPECT_EQ(Showing(), "idle");
    Object("/Gator").transform().SetPosition(at + Vector3(0, 1, -3));
    Frames(2);
    EXPECT_EQ(Showing(), "run");
    EXPECT_NEAR((Agent().destination() - Vector3(0, 0, 110)).magnitude(), 0, 0.3f);
    Object("/Hunter").transform().SetPosition(Npc().transform().position() + Vector3(0, 1, 3));
    Frames(2);
    EXPECT_LT(Agent().destination().z, -105);  // behind it, as it faces its way along the flight
}

}  // namespace
}  // namespace sj::test
