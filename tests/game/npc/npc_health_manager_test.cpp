/*
 * Builds small scenes with the player's animal, a camera rig, a level manager and one or more
 * victims, then bites a victim by calling `AplyDamage` directly and checks what its death changes.
 * A `Victim` value holds the settings a test varies, `VictimJson` turns it into a scene object,
 * and `Load` must have put that object in place before the path-based accessors can find it. The
 * effects are read back from several places: copies at the animal's mount points, the eating pause
 * on the controller, the camera's bool, and the victim itself until it is removed. The last
 * fixture starts a real level instead, to check which deaths count as kills.
 */
#include "game/npc/npc_health_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_manager_mine.h"
#include "game/player/damage_giver.h"
#include "game/util/destroy.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "tests/game/player/player_scene.h"

namespace sj::test {
namespace {

using SelfRemoval = class sj::Destroy;

// The eating camera: a rig whose state machine has the bool the eating pause sets.
ObjectJson Camera() {
    // Makes one transition on the bool: the mode `If` takes it when the bool is true, `IfNot` when
    // it is false.
    const auto when = [](const char* from, const char* to, const char* mode) {
        return Json{{"from", from}, {"to", to},
                    {"conditions", Json::array({{{"mode", mode}, {"parameter", "cinamatic"}}})}};
    };
    // The parameter's odd spelling has to stay the same here, in `when` and in `Cinematic()`,
    // which reads the bool back by name.
    const Json machine = {{"parameters", Json::array({{{"name", "cinamatic"}, {"type", "Bool"}}})},
                          {"states", Json::array({{{"name", "Follow"}}, {{"name", "Cinematic"}}})},
                          {"transitions", Json::array({when("Follow", "Cinematic", "If"), when("Cinematic", "Follow", "IfNot")})}};
    // The animator sits on the child, not on the camera object the level manager refers to, so
    // `Cinematic()` looks under `/Camera/Rig`.
    return ObjectJson("Camera").At(0, 8, -6).Child(ObjectJson("Rig").With(ComponentJson("Animator").Set("controllerData", machine)));
}

// A victim standing well away from the animal, bitten by the test's own call.
struct Victim {
    // These defaults describe an animal that is eaten with its carcass; tests override only what
    // matters to them.
    std::string tag = "Animal";
    bool eatable = true, useDeadobj = true, itemOfLevel = false;
    // In seconds. The steps in the tests below are measured against this 2, so changing it shifts
    // their before and after checks.
    float destroyTime = 2;
    std::vector<ComponentJson> extra;  // more components

    // Each of these returns a changed copy and leaves the original as it was, so calls can be
    // chained on the temporary that `Kind` returns.
    Victim Target() const { return Set(&Victim::itemOfLevel, true); }
    Victim Lasting(float seconds) const { return Set(&Victim::destroyTime, seconds); }
    Victim With(const std::vector<ComponentJson>& components) const { return Set(&Victim::extra, components); }
    // `T` is deduced from both the field and the value, so the two types must match exactly.
    // `Lasting(0)` still compiles because its own parameter has already turned the int into a
    // float.
    template <class T>
    Victim Set(T Victim::*field, T value) const {
        Victim v = *this;
        v.*field = value;
        return v;
    }
};

// Takes the three settings that decide what a death shows; the rest keep their defaults and are
// changed through the chained calls.
Victim Kind(const char* tag, bool eatable = true, bool useDeadobj = true) {
    Victim v;
    v.tag = tag;
    v.eatable = eatable;
    v.useDeadobj = useDeadobj;
    return v;
}

// Scenes with several victims must give each its own name, since tests reach them by path. Health
// is 500 against bites of 10, so a death cannot come from the damage adding up.
ObjectJson VictimJson(const Victim& v, const std::string& name = "Victim", double x = 6) {
    ObjectJson victim = ObjectJson(name).Tag(v.tag).At(x, 4.3, 0);
    victim.With(ComponentJson("CapsuleCollider").Set("center", {0, 0.9, 0}).Set("radius", 0.35).Set("height", 1.8))
        .With(ComponentJson("NpcHealthManager").Set("MaximumHealth", 500).Set("DestroyTime", v.destroyTime)
                  .Set("DeadAnimal", {{"template", "carcass"}}).Set("DeadBlood", {{"template", "blood"}})
                  .Set("Eatable", v.eatable).Set("useDeadobj", v.useDeadobj).Set("ItemOflevel", v.itemOfLevel)
                  .Set("Deadsfx", {{"asset", "scream"}}).Set("IncreasePlayerHealth", 40));
    for (const ComponentJson& c : v.extra) victim.With(c);
    return victim;
}

class NpcHealthManagerTest : public GameTest {
protected:
    // The template names matter: `At` finds a copy by its object name plus `(Clone)`, so "Carcass"
    // and "Blood" here must match the names the tests ask for.
    NpcHealthManagerTest() {
        AddTemplate("carcass", R"({ "name": "Carcass" })");
        AddTemplate("blood", R"({ "name": "Blood", "components": [ { "type": "AudioSource", "playOnAwake": false } ] })");
    }
    // The animal, the camera rig, a level manager that only carries references, and victims.
    void Load(const std::vector<ObjectJson>& victims) {
        // The manager is disabled, so its `Player` and `MainCamera` are given directly;
        // `LoadLevel` below uses an enabled one with a player list.
        std::vector<ObjectJson> objects = {
            Camera(), ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false).Set("Player", "/Gator")
                                                   .Set("MainCamera", "/Camera"))};
        objects.insert(objects.end(), victims.begin(), victims.end());
        LoadScene(PlayScene({}, objects));
        Frames(1);
    }
    NpcHealthManager& Health(const std::string& path = "/Victim") { return Get<NpcHealthManager>(path); }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    DamageGiver& Giver() { return Get<DamageGiver>("/Gator"); }
    bool Cinematic() { return Get<Animator>("/Camera/Rig").GetBool("cinamatic"); }
    // The copy of `name` held at the mount point, if there is one.
    GameObject* At(const std::string& mount, const std::string& name) {
        // Only direct children of the mount point are searched, and the first match is returned,
        // so this cannot tell one copy from two.
        Transform& t = Object("/Gator/" + mount).transform();
        for (Transform* child : t.children())
            if (child->gameObject().name() == name + "(Clone)") return &child->gameObject();
        return nullptr;
    }
};

TEST_F(NpcHealthManagerTest, TheFirstBiteKillsWhateverTheHealth) {
    Load({VictimJson(Kind("Human", false, false).With({ComponentJson("Animator").Set("controller", {{"asset", "person/controller"}})}))});
    NpcHealthManager& v = Health();
    EXPECT_FLOAT_EQ(v.Currenthealth, 500);
    EXPECT_TRUE(v.IsAlive);
    // Turned on first so that the check below shows the death clearing it, not just a bool that
    // was never set.
    Get<Animator>("/Victim").SetBool("idle", true);
    v.AplyDamage(10);
    EXPECT_FLOAT_EQ(v.Currenthealth, 0);
    EXPECT_FALSE(v.IsAlive);
    Animator& anim = Get<Animator>("/Victim");
    EXPECT_TRUE(anim.GetBool("dead"));
    EXPECT_FALSE(anim.GetBool("idle") || anim.GetBool("run"));
    EXPECT_FALSE(Get<CapsuleCollider>("/Victim").enabled());
    // The eatable animal in the next test leads to the same 140, so the player's gain does not
    // depend on `Eatable`.
    EXPECT_FLOAT_EQ(Giver().Health, 140);
}

TEST_F(NpcHealthManagerTest, ADeadVictimIgnoresBites) {
    // Without a carcass object the victim stays active after its death, and two frames are far
    // short of its 2 seconds, so the second bite lands on a victim that is dead but still there.
    Load({VictimJson(Kind("Animal", true, false))});
    Health().AplyDamage(10);
    Frames(1);
    Health().AplyDamage(10);
    Frames(1);
    EXPECT_FLOAT_EQ(Giver().Health, 140);
    // Counts children rather than using `At`, since a second blood copy would go unnoticed there.
    EXPECT_EQ(Object("/Gator/BloodPosition").transform().childCount(), 1);
}

// What a death shows, by the victim's tag and its two flags.
TEST_F(NpcHealthManagerTest, DeathShowsBodyBloodAndEatingPauseByKind) {
    struct Case {
        const char* name;
        Victim victim;
        const char* carcassAt;  // mount point of the carcass or body; "" for none
        bool blood, eatingPause, victimShown;
    };
    // The flags do not act alike for all tags: with `useDeadobj` off, an eaten animal leaves no
    // carcass and stays visible, while an eaten person is hidden and still leaves a body. Neither
    // of those two brings the eating pause.
    const Case table[] = {
        {"animal eaten with its carcass", Kind("Animal"), "EatPosition", true, true, false},
        {"animal eaten where it fell", Kind("Animal", true, false), "", true, false, true},
        {"animal carcass, not eaten", Kind("Animal", false), "EatPosition", false, false, false},
        {"person eaten", Kind("Human"), "HumanEatPosition", true, true, false},
        {"person bitten and eaten on the spot", Kind("Human", true, false), "HumanEatPosition", true, false, false},
        {"person killed, not eaten", Kind("Human", false, false), "HumanEatPosition", false, false, false},
        {"something else", Kind("Untagged"), "", true, true, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load({VictimJson(c.victim)});
        Health().AplyDamage(10);
        Frames(1);
        for (const char* mount : {"EatPosition", "HumanEatPosition"}) {
            GameObject* carcass = At(mount, "Carcass");
            // Both mount points are checked, so a carcass at the wrong one fails too. An empty
            // `carcassAt` matches neither name and therefore demands that both are free.
            EXPECT_EQ(carcass != nullptr, std::string(mount) == c.carcassAt) << mount;
            if (carcass) {
                EXPECT_NE(carcass->GetComponent<SelfRemoval>(), nullptr);
                EXPECT_EQ(carcass->transform().position(), Object(std::string("/Gator/") + mount).transform().position());
            }
        }
        GameObject* blood = At("BloodPosition", "Blood");
        EXPECT_EQ(blood != nullptr, c.blood);
        if (blood) {
            EXPECT_NE(blood->GetComponent<SelfRemoval>(), nullptr);
        }
        EXPECT_EQ(Gator().stopwalk, c.eatingPause);
        EXPECT_EQ(Cinematic(), c.eatingPause);
        EXPECT_EQ(Active("/Victim"), c.victimShown);

        // The pause ends and the victim goes at DestroyTime, in the same frame.
        Step(1.96);
        // With frames of 0.02 s, the one before and these 1.96 s make 1.98, just short of the 2
        // seconds.
        EXPECT_EQ(Gator().stopwalk, c.eatingPause);
        // A hidden victim is only inactive, not destroyed, and must still be found here.
        EXPECT_NE(Find("/Victim"), nullptr);
        // Brings the total to 2.02 s, just past `DestroyTime`.
        Step(0.04);
        EXPECT_FALSE(Gator().stopwalk);
        EXPECT_FALSE(Cinematic());
        EXPECT_EQ(Find("/Victim"), nullptr);
    }
}

TEST_F(NpcHealthManagerTest, AfterTheEatingPauseTheAnimalIdlesAndMoves) {
    Load({VictimJson(Kind("Animal"))});
    Health().AplyDamage(10);
    Step(0.4);
    EXPECT_EQ(Showing(Get<Animation>("/Gator/Model")), "Eat");
    Axis("Vertical", 0.5f);
    const Vector3 start = Object("/Gator").transform().position();
    // Input is held until 1.9 s after the bite, inside the 2-second pause, so the position must
    // not change at all.
    Step(1.5);
    EXPECT_EQ(Object("/Gator").transform().position(), start);
    // The input is released while the pause runs out; otherwise the animal would set off at once
    // and `idle` could not be seen.
    Axis("Vertical", 0);
    Step(0.5);
    EXPECT_EQ(Showing(Get<Animation>("/Gator/Model")), "idle");
    Axis("Vertical", 0.5f);
    Step(0.5);
    EXPECT_GT(Object("/Gator").transform().position().z - start.z, 1.5f);
}

TEST_F(NpcHealthManagerTest, AWalkingVictimStopsWhereItIsBitten) {
    // The box is 1 high around y 3.8, so its top lies at 4.3, the height at which victims are
    // placed.
    Load({ObjectJson("Ground").At(0, 3.8, 0)
              .With(ComponentJson("BoxCollider").Set("size", {40, 1, 40}))
              .With(ComponentJson("NavMeshSource")),
          VictimJson(Kind("Animal", true, false).With({ComponentJson("NavMeshAgent").Set("speed", 2)}))});
    NavMeshAgent& agent = Get<NavMeshAgent>("/Victim");
    ASSERT_TRUE(agent.isOnNavMesh());
    // At speed 2 the victim covers at most 1 unit of the 15 before the bite, so it cannot have
    // stopped by arriving.
    agent.SetDestination({6, 4.3f, 15});
    Step(0.5);
    Health().AplyDamage(10);
    EXPECT_TRUE(agent.isStopped());
    Step(0.5);  // it brakes
    const Vector3 at = Object("/Victim").transform().position();
    Step(1);
    EXPECT_NEAR(Vector3::Distance(Object("/Victim").transform().position(), at), 0, 0.05f);
}

TEST_F(NpcHealthManagerTest, AnAnimalThatFallsWhereItStandsPlaysItsDeath) {
    // Neither the animation nor the sound starts by itself, so whatever plays after the bite was
    // started by the death.
    Load({VictimJson(Kind("Animal", true, false)
                         .With({ComponentJson("Animation").Set("playAutomatically", false)
                                    .Set("clips", Json::array({{{"asset", "deer/idle"}}, {{"asset", "deer/Death"}}})),
                                ComponentJson("AudioSource").Set("playOnAwake", false)}))});
    Health().AplyDamage(10);
    Step(0.4);
    AudioSource& voice = Get<AudioSource>("/Victim");
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.volume(), 0.5f);
    EXPECT_TRUE(Get<Animation>("/Victim").IsPlaying("Death"));
    EXPECT_TRUE(Active("/Victim"));
    Step(1.6);
    EXPECT_EQ(Find("/Victim"), nullptr);
}

TEST_F(NpcHealthManagerTest, AZeroDestroyTimeEndsTheEatingPauseAtOnce) {
    Load({VictimJson(Kind("Animal").Lasting(0))});
    Health().AplyDamage(10);
    // Checked before another frame runs: with no time to wait, the pause must be over when
    // `AplyDamage` returns. The victim's removal is only checked a frame later, and the carcass
    // outlasts it.
    EXPECT_FALSE(Gator().stopwalk);
    EXPECT_FALSE(Cinematic());
    Frames(1);
    EXPECT_EQ(Find("/Victim"), nullptr);
    EXPECT_NE(At("EatPosition", "Carcass"), nullptr);
}

TEST_F(NpcHealthManagerTest, TheCopiesGoByThemselves) {
    Load({VictimJson(Kind("Animal"))});
    Health().AplyDamage(10);
    // The victim is gone after 2 s, so a carcass still present at 3.4 s shows that its lifetime is
    // its own. Both copies must be gone by 3.6 s.
    Step(3.4);
    EXPECT_NE(At("EatPosition", "Carcass"), nullptr);
    Step(0.2);
    EXPECT_EQ(At("EatPosition", "Carcass"), nullptr);
    EXPECT_EQ(At("BloodPosition", "Blood"), nullptr);
}

// A level of one Kill stage of three targets, with the animal placed by the level manager.
class KillReports : public NpcHealthManagerTest {
protected:
    // Needs `Play()` and a frame after loading before the stage's target count can be read. The
    // three targets all name the same inactive marker, yet they count as three; the victims are
    // separate objects, tied to the stage only by their `ItemOflevel` flag.
    void LoadLevel(const std::vector<ObjectJson>& victims) {
        const Json marker = {{"AObject", "/Marker"}};
        const Json level = {{"name", "One"},
                            {"All", Json::array({{{"type", "Kill"}, {"AsociatedObjects", Json::array({marker, marker, marker})}}})}};
        const Json mode = {{"name", "Lake"}, {"PlayerSpawnPionts", Json::array({"/Spawn"})}, {"AllLevels", Json::array({level})}};
        std::vector<ObjectJson> objects = {
            Camera(), ObjectJson("Spawn").At(0, 4.3, 0), ObjectJson("Marker").Active(false),
            ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("Playerlist", Json::array({"/Gator"}))
                                         .Set("MainCamera", "/Camera").Set("modes", Json::array({mode})))};
        objects.insert(objects.end(), victims.begin(), victims.end());
        LoadScene(PlayScene({}, objects));
        Frames(1);
        GameManager_Mine::instance->Play();
        Frames(1);
    }
};

TEST_F(KillReports, OnlyTargetsOfTheStageAreCountedOnce) {
    LoadLevel({VictimJson(Kind("Animal").Target(), "Boar", 6), VictimJson(Kind("Human").Target(), "Villager", 9),
               VictimJson(Kind("Human"), "Passer-by", 12), VictimJson(Kind("Untagged").Target(), "Stump", 15)});
    GameManager_Mine& level = *GameManager_Mine::instance.get();
    ASSERT_EQ(level.Enemies, 3);
    struct Case {
        const char* victim;
        int kills;
    };
    // The rows share one level, so `kills` is a running total and their order matters. The second
    // bite on the boar adds nothing, the passer-by is not flagged as a target, and the stump is
    // flagged but has neither the animal nor the human tag.
    for (const Case c : {Case{"/Boar", 1}, Case{"/Boar", 1}, Case{"/Passer-by", 1}, Case{"/Stump", 1},
                         Case{"/Villager", 2}}) {
        Health(c.victim).AplyDamage(10);
        EXPECT_EQ(level.currentKills, c.kills) << c.victim;
    }
    // Two of the three targets were counted, which leaves 3 - 2 = 1.
    EXPECT_EQ(level.Enemies, 1);
}

}  // namespace
}  // namespace sj::test
