#include "game/npc/intelligent_ai.h"

#include <gtest/gtest.h>

#include "game/npc/hunter_handler.h"
#include "game/npc/npc_health_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "tests/game/npc/wildlife_scene.h"

namespace sj::test {
namespace {

// Every random point an animal draws leaves a copy of this where it was drawn.
const Json kMarked = {{"clone", {{"template", "marker"}}}};

// `fields` and `more` together.
Json With(Json fields, const Json& more) {
    fields.update(more);
    return fields;
}

class IntelligentAITest : public GameTest {
protected:
    IntelligentAITest() { AddTemplate("marker", R"({ "name": "Marker", "tag": "Marker" })"); }
    void Load(const std::vector<ObjectJson>& animals, bool hunter = true) {
        LoadScene(WildScene(animals, hunter));
        Frames(1);
    }
    NavMeshAgent& Agent(const std::string& path = "/Deer") { return Get<NavMeshAgent>(path); }
    float Speed(const std::string& path = "/Deer") { return Agent(path).speed; }
    Vector3 At(const std::string& path = "/Deer") { return Object(path).transform().position(); }
    static int Drawn() { return static_cast<int>(GameObject::FindGameObjectsWithTag("Marker").size()); }
};

TEST_F(IntelligentAITest, IdlesWalksToANearbyPointOnTheMeshAndIdlesAgain) {
    Load({DeerJson({})}, false);
    Animator& anim = Get<Animator>("/Deer");
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // Idle for five seconds (the first cycle starts out walking and stands at once).
        Step(4.9);
        EXPECT_EQ(Speed(), 0);
        EXPECT_EQ(anim.currentState(), "idle");
        const Vector3 from = At();
        Step(0.16);
        ASSERT_FLOAT_EQ(Speed(), 3.5f);
        const Vector3 to = Agent().destination();
        EXPECT_LE(Vector3::Distance(from, to), 8.01f);
        EXPECT_NEAR(to.y, 4.3f, 0.3f);  // on the mesh
        EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 3.5f);
        EXPECT_EQ(anim.currentState(), "walk");
        // It walks there and stands again.
        int frames = 0;
        while (Speed() > 0 && frames < 300) Frames(1), ++frames;
        EXPECT_LT(frames, 300);
        EXPECT_LE(Vector3::Distance(At(), to), 0.6f);
        EXPECT_GT(frames * 0.02 * 3.5, Vector3::Distance(from, to) - 0.6f);  // walked, not warped
    }
}

TEST_F(IntelligentAITest, TheDrawnPointIsFourToEightAwayAndSnappedToTheMesh) {
    // Markers are placed where the points were drawn, before they are snapped.
    Load({DeerJson(DeerSpec().Brain(kMarked))}, false);
    Step(5.1);
    ASSERT_EQ(Drawn(), 1);
    const Vector3 drawn = GameObject::FindWithTag("Marker")->transform().position();
    const float away = Vector3::Distance(drawn, At());
    EXPECT_GE(away, 3.9f);  // the deer has taken a step since
    EXPECT_LE(away, 8.1f);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(drawn, hit, 8, 1));
    EXPECT_LT(Vector3::Distance(Agent().destination(), hit.position), 0.05f);
}

// The fright reaches the animals whose killable colliders come within 10 of the player, once
// every 2 seconds.
TEST_F(IntelligentAITest, HunterFrightensAnimalsWhoseCollidersComeWithinReach) {
    const Json still = {{"changePositionMinDelay", 100}, {"changePositionMaxDelay", 100}};
    // The capsules sit 0.95 above the player's centre, radius 0.42: a centre 10.2 along x comes
    // within 9.83 of the player, one 10.7 along stays 10.32 away.
    ComponentJson herd("IntelligentAI");
    for (const auto& [field, value] : still.items()) herd.Set(field, value);
    Load({DeerJson(DeerSpec().Named("Near").At(10.2f, 0).Brain(still)),
          DeerJson(DeerSpec().Named("Far").At(-10.7f, 0).Brain(still)),
          DeerJson(DeerSpec().Named("Untouchable").At(0, -6).Brain(still).Unkillable()),
          ObjectJson("Herd").At(0, 4.3, 8)
              .With(ComponentJson("NavMeshAgent"))
              .With(herd)
              .Child(ObjectJson("Doe").Tag("Animal")
                         .With(ComponentJson("CapsuleCollider").Set("center", {0, 0.95, 0}).Set("radius", 0.42)
                                   .Set("height", 1.7).Set("direction", 2))
                         .With(ComponentJson("NpcHealthManager").Set("MaximumHealth", 100).Set("DestroyTime", 2)))});
    struct Case {
        const char* animal;
        bool frightened;
    };
    Step(1.96);
    for (const char* a : {"/Near", "/Far", "/Untouchable", "/Herd"}) EXPECT_EQ(Speed(a), 0) << a;
    Step(0.06);
    for (const Case c : {Case{"/Near", true}, Case{"/Far", false}, Case{"/Untouchable", false}, Case{"/Herd", true}})
        EXPECT_EQ(Speed(c.animal), c.frightened ? 7.0f : 0.0f) << c.animal;
}

TEST_F(IntelligentAITest, AFrightComesEveryTwoSecondsAndRunsToTheFartherPoint) {
    // Points drawn within 1 of the deer keep it within reach of every fright; it never idles out.
    Load({DeerJson(DeerSpec().At(0, 5).Brain(With(kMarked, {{"lookAheadMinRange", 0}, {"lookAheadMaxRange", 1},
                                                            {"changePositionMinDelay", 100}, {"changePositionMaxDelay", 100}})))});
    const Vector3 player = At("/Gator");
    int frights = 0, last = 0;
    for (int frame = 2; frame <= 425; ++frame) {
        Frames(1);
        if (Drawn() == 2 * frights) continue;
        ++frights;
        SCOPED_TRACE(frights);
        ASSERT_EQ(Drawn(), 2 * frights);  // two points a fright
        EXPECT_NEAR((frame - last) * 0.02, 2, 0.03);  // a frame's worth of rounding
        last = frame;
        // The flight point is the snapped one of the two drawn that lies farther from the player.
        const std::vector<GameObject*> marks = GameObject::FindGameObjectsWithTag("Marker");
        Vector3 snapped[2];
        for (int i = 0; i < 2; ++i) {
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::SamplePosition(marks[marks.size() - 2 + i]->transform().position(), hit, 1, 1));
            snapped[i] = hit.position;
        }
        const bool second = Vector3::Distance(snapped[1], player) > Vector3::Distance(snapped[0], player);
        EXPECT_LT(Vector3::Distance(Agent().destination(), snapped[second ? 1 : 0]), 0.05f);
    }
    EXPECT_EQ(frights, 4);
}

TEST_F(IntelligentAITest, TheScareSoundPlaysAtMostOnceEveryFiveSeconds) {
    // Frightened at 2, 4, 6, 8, 10 and 12 s; the sound may first play 5 s after the deer appeared.
    Load({DeerJson(DeerSpec().At(0, 4).Brain({{"lookAheadMinRange", 0}, {"lookAheadMaxRange", 1},
                                              {"changePositionMinDelay", 100}, {"changePositionMaxDelay", 100}}))});
    AudioSource& effects = Get<AudioSource>("/Audio");
    std::vector<double> starts;
    bool was = false;
    for (int frame = 1; frame <= 650; ++frame) {
        Frames(1);
        if (effects.isPlaying() && !was) starts.push_back(frame * 0.02);
        was = effects.isPlaying();
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0], 5, 0.05);
    EXPECT_NEAR(starts[1], 10, 0.05);
}

TEST_F(IntelligentAITest, ARunningAnimalWalksItsLastStretchAndIdlesOnArrival) {
    Load({DeerJson(DeerSpec().At(0, 6).Agent({{"stoppingDistance", 0.5}}))}, false);
    IntelligentAI& brain = Get<IntelligentAI>("/Deer");
    NavMeshAgent& agent = Agent();
    int runs = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        brain.FireHeardHandling();
        ASSERT_FLOAT_EQ(agent.speed, 7);
        if (!agent.hasPath() || agent.remainingDistance() < 2) continue;  // drawn too near to run
        ++runs;
        float before = agent.remainingDistance(), walkedAt = -1, idleAt = -1;
        for (int frame = 0; frame < 400 && idleAt < 0; ++frame) {
            const float speed = agent.speed;
            Frames(1);
            if (speed == 7 && agent.speed == 3.5f) walkedAt = before;
            if (speed > 0 && agent.speed == 0) idleAt = before;
            if (agent.speed == 7) {
                EXPECT_GT(before, 1.5f);
            }
            if (frame == 2) {
                EXPECT_EQ(Get<Animator>("/Deer").currentState(), "run");
            }
            before = agent.remainingDistance();
        }
        EXPECT_GT(walkedAt, 1.0f);
        EXPECT_LE(walkedAt, 1.5f);
        EXPECT_GE(idleAt, 0);
        EXPECT_LE(idleAt, 1.0f);
    }
    EXPECT_GT(runs, 0);
}

TEST_F(IntelligentAITest, AFlyerNeverStandsStill) {
    Load({DeerJson(DeerSpec().Brain({{"isFlyingAnimal", true}}))}, false);
    Vector3 last = At();
    for (int second = 0; second < 12; ++second) {
        Step(1);
        EXPECT_GT(Speed(), 0) << second;
        EXPECT_GT(Vector3::Distance(At(), last), 0.5f) << second;
        last = At();
    }
}

// A kill sets the bools "dead", "idle" and "run" of the victim's state machine; the deer's
// controller has "dead" as a trigger, which the shot reactions fire: both show the death.
TEST_F(IntelligentAITest, AKilledDeerShowsItsDeathEitherWay) {
    Load({DeerJson(DeerSpec().Named("Bitten")), DeerJson(DeerSpec().Named("Shot").At(-20, 20))}, false);
    LogCapture log;
    Get<NpcHealthManager>("/Bitten").AplyDamage(10);
    Get<IntelligentAI>("/Shot").OnDeadHandling();
    Frames(1);
    EXPECT_EQ(Get<Animator>("/Bitten").currentState(), "dead");
    EXPECT_EQ(Get<Animator>("/Shot").currentState(), "dead");
    EXPECT_TRUE(log.HasLine("Enabling the animator"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Animator on"), std::string::npos) << line;
    // The shot deer is dead to its brain: nothing moves it any more.
    IntelligentAI& shot = Get<IntelligentAI>("/Shot");
    EXPECT_TRUE(shot.IsDead());
    shot.SetMovementType(IntelligentAI::MovementType::RUN);
    EXPECT_EQ(Speed("/Shot"), 0);
    Step(6);
    EXPECT_EQ(Speed("/Shot"), 0);
    EXPECT_EQ(Get<Animator>("/Shot").currentState(), "dead");
}

TEST_F(IntelligentAITest, AimedAtItStandsSevenSecondsAndADeadOneFreezes) {
    Load({DeerJson({}), DeerJson(DeerSpec().Named("Carcass").At(-20, 20))}, false);
    LogCapture log;
    Get<IntelligentAI>("/Deer").SteadyToGetShot();
    Step(6.9);
    EXPECT_EQ(Speed(), 0);
    Step(0.2);
    EXPECT_FLOAT_EQ(Speed(), 3.5f);
    EXPECT_FALSE(log.HasLine("Animator paused"));

    IntelligentAI& carcass = Get<IntelligentAI>("/Carcass");
    carcass.OnDeadHandling();
    carcass.SteadyToGetShot();
    EXPECT_TRUE(carcass.goingToDie);
    EXPECT_TRUE(log.HasLine("Animator paused"));
    EXPECT_FALSE(Agent("/Carcass").enabled());
    EXPECT_FALSE(Get<Animator>("/Carcass").enabled());
}

TEST_F(IntelligentAITest, AHitRunsAndAGoingToDieAnimalGetsNoNewFlight) {
    Load({DeerJson(DeerSpec().Brain({{"goingToDie", true}}))}, false);
    IntelligentAI& brain = Get<IntelligentAI>("/Deer");
    brain.OnHitHandling();
    EXPECT_FLOAT_EQ(Speed(), 7);
    brain.FireHeardHandling();
    Frames(1);
    EXPECT_FALSE(Agent().hasPath());
    EXPECT_FLOAT_EQ(Speed(), 7);  // and no arrival handling either
}

}  // namespace
}  // namespace sj::test
