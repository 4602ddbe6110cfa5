/*
 * Moves the animal in and out of trigger volumes and checks what each one does to the animal or to
 * the person who owns it. Load bakes a navigation mesh and places water, a beach, a standing
 * person and a walking person far enough apart that the animal touches one volume at a time.
 * MoveTo supplies the enter and leave events, and the tests then read the controller, capsule,
 * animators, agents and log.
 */
#include "game/level/player_trigger.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/npc/controller.h"
#include "game/npc/npc_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/capsule_collider.h"
#include "tests/game/level/trigger_scene.h"

namespace sj::test {
namespace {

// Ground with a navigation mesh, water and a beach, a person standing without a route and a
// person walking a route of `waypoints` (the first n of three); each has a "people" volume.
std::vector<ObjectJson> World(int waypoints = 3) {
    // An explicit array keeps the route an empty list, not null, for Load(0).
    Json route = Json::array();
    for (int i = 0; i < waypoints; ++i) route.push_back("/W" + std::to_string(i));
    // A child of the person, so the volume travels with its owner. It reaches 3 units to each
    // side, and the two persons start 30 apart.
    const ObjectJson near = ObjectJson("Near").Tag("people").With(
        ComponentJson("BoxCollider").Set("isTrigger", true).Set("size", {6, 20, 6}));
    auto person = [&](const std::string& name, double z, const ComponentJson& controller) {
        return ObjectJson(name).Tag("Human").At(-30, 0, z)
            .With(ComponentJson("NavMeshAgent"))
            .With(ComponentJson("Animator").Set("controller", {{"asset", "person/controller"}}))
            .With(controller)
            .Child(near);
    };
    // The box is 1 high and centred at -0.5, which puts the walking surface at exactly y = 0.
    return {ObjectJson("Ground").At(0, -0.5, 0)
                .With(ComponentJson("BoxCollider").Set("size", {120, 1, 120}))
                .With(ComponentJson("NavMeshSource")),
            ObjectJson("W0").At(-40, 0, 30), ObjectJson("W1").At(-40, 0, 40), ObjectJson("W2").At(-40, 0, 50),
            person("Stander", 0, ComponentJson("Controller")),
            person("Walker", -30, ComponentJson("NpcController").Set("WayPoint", route)),
            Volume("Water", "Water", 0, 30, 10), Volume("Beach", "Beach", 30, 30, 10)};
}

class PlayerTriggerTest : public TriggerSceneTest {
protected:
    void Load(int waypoints = 3, const std::string& bodyTag = "Body") {
        // The settings must be in place before the scene loads, since the mesh is baked from its
        // ground.
        NavBakeSettings& bake = NavSystem::Of(engine()).settings;
        bake.cellSize = 0.5f;
        bake.tileSize = 96;
        LoadScene(TriggerScene(World(waypoints), bodyTag));
        Frames(2);
    }
    Vector3 Capsule() { return Get<CapsuleCollider>("/Gator").center; }
    Animator& Anims(const std::string& who) { return Get<Animator>("/" + who); }
};

TEST_F(PlayerTriggerTest, WaterLowersTheCapsuleAndTheBeachArmsTheStepSoundOnly) {
    struct Case {
        const char* name;
        float x, z;
        bool water;
    };
    // Both volumes arm the sound, but only water sets inWater and moves the capsule centre, from y
    // 0.4 to 0.9; x and z must stay as they were.
    const Case table[] = {{"water", 0, 30, true}, {"beach", 30, 30, false}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // A fresh start for each row keeps the water case from leaking into the beach case.
        Restart();
        Load();
        Gator().SFX = false;
        MoveTo(c.x, c.z);
        EXPECT_TRUE(Gator().SFX);
        EXPECT_EQ(Gator().inWater, c.water);
        const Vector3 in = Capsule();
        EXPECT_FLOAT_EQ(in.x, 0.1f);
        EXPECT_FLOAT_EQ(in.y, c.water ? 0.9f : 0.4f);
        EXPECT_FLOAT_EQ(in.z, 0.2f);

        Gator().SFX = false;
        MoveTo(0, 0);
        // The flag was cleared just before, so true means that leaving the volume armed it again,
        // which only water does.
        EXPECT_EQ(Gator().SFX, c.water) << "leaving the beach does nothing";
        EXPECT_FALSE(Gator().inWater);
        const Vector3 out = Capsule();
        EXPECT_FLOAT_EQ(out.x, 0.1f);
        EXPECT_FLOAT_EQ(out.y, 0.4f);
        EXPECT_FLOAT_EQ(out.z, 0.2f);
    }
}

TEST_F(PlayerTriggerTest, OnlyABodyTaggedBodyTellsTheAnimal) {
    Load(3, "Untagged");
    Gator().SFX = false;
    MoveTo(0, 30);
    EXPECT_FALSE(Gator().inWater);
    EXPECT_FALSE(Gator().SFX);
    EXPECT_FLOAT_EQ(Capsule().y, 0.4f);
    MoveTo(-30, 0);
    Frames(2);
    EXPECT_FALSE(Anims("Stander").GetBool("run"));
}

TEST_F(PlayerTriggerTest, APersonWithoutARouteRunsWhileTheBodyIsNearAndStopsWhenItLeaves) {
    Load();
    MoveTo(-30, 0);
    Frames(2);  // the person's own physics tick starts the flight
    EXPECT_TRUE(Anims("Stander").GetBool("run"));
    EXPECT_FALSE(Anims("Stander").GetBool("idle"));
    NavMeshAgent& agent = Get<NavMeshAgent>("/Stander");
    ASSERT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.isStopped());

    MoveTo(0, 0);
    EXPECT_FALSE(Anims("Stander").GetBool("run"));
    EXPECT_TRUE(Anims("Stander").GetBool("idle"));
    EXPECT_TRUE(agent.isStopped());
    EXPECT_FALSE(Get<Controller>("/Stander").isDangerAround);
}

TEST_F(PlayerTriggerTest, AnInvisibleAnimalFrightensNoOneButLeavingStillSettlesThePerson) {
    Load();
    Level().isInvisible = true;
    MoveTo(-30, 0);
    // The same wait as in the test where the person does run, so a missing run here means no
    // fright rather than too little time.
    Frames(2);
    EXPECT_FALSE(Anims("Stander").GetBool("run"));
    MoveTo(0, 0);
    EXPECT_TRUE(Anims("Stander").GetBool("idle"));
    EXPECT_TRUE(Get<NavMeshAgent>("/Stander").isStopped());
}

TEST_F(PlayerTriggerTest, APersonOnARouteIsNotMadeToFleeAndRepicksItsWaypointWhenTheBodyLeaves) {
    Load();
    NpcController& walker = Get<NpcController>("/Walker");
    LogCapture log;
    MoveTo(-30, -30);
    EXPECT_TRUE(log.HasLine("NPC RUN"));
    EXPECT_FALSE(Anims("Walker").GetBool("run"));
    // Leaving many times: every waypoint of the route comes up, and nothing past it.
    std::set<int> picks;
    // The body is already inside when the loop begins, so each pass starts with a leave, and the
    // pick is read before the next entry. With three equally likely waypoints, the chance that 30
    // picks miss one is about 0.00002.
    for (int i = 0; i < 30; ++i) {
        MoveTo(0, 0);
        picks.insert(walker.path);
        MoveTo(-30, -30);
    }
    EXPECT_TRUE(log.HasLine("NPC Patrol"));
    EXPECT_EQ(picks, (std::set<int>{0, 1, 2}));
    EXPECT_FALSE(Anims("Walker").GetBool("run"));
}

TEST_F(PlayerTriggerTest, ARouteWithoutWaypointsKeepsItsPathWithOneLine) {
    Load(0);
    MoveTo(-30, -30);
    // Created after the entry, so it holds only the lines that leaving writes.
    LogCapture log;
    MoveTo(0, 0);
    EXPECT_TRUE(log.HasLine("NPC Patrol"));
    EXPECT_EQ(log.Count("has no WayPoint"), 1);
    EXPECT_EQ(Get<NpcController>("/Walker").path, 0);
}

}  // namespace
}  // namespace sj::test
