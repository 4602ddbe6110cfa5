#include "game/player/damage_giver.h"

#include <gtest/gtest.h>

#include "game/common/hunt_events.h"
#include "game/level/game_manager_mine.h"
#include "game/npc/enemy_attack_ai.h"
#include "game/npc/npc_health_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/packages/screen_fade.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/player/player_scene.h"

namespace sj::test {
namespace {

class DamageGiverTest : public GameTest {
protected:
    // The animal with a level manager and a HUD that only carry references, and `others`.
    void Load(const std::string& others = "", const AnimalSetup& a = {}) {
        LoadScene(PlayScene(a, R"(,
            { "name": "Level", "components": [ { "type": "GameManager_Mine", "enabled": false, "Player": "/Gator" } ] },
            { "name": "HUD", "components": [ { "type": "UiManager", "enabled": false, "BloodSplash": "Splash",
                "RevivePanel": "Revive" } ],
              "children": [ { "name": "Splash", "components": [ { "type": "ScreenFade" } ] },
                            { "name": "Revive", "active": false } ] })" + others));
        Frames(1);
    }
    DamageGiver& Giver() { return Get<DamageGiver>("/Gator"); }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    AudioSource& Sound() { return Get<AudioSource>("/Gator"); }
};

// Something standing `z` ahead of the animal, in its way: a person-sized capsule.
std::string InTheWay(const std::string& name, const std::string& tag, const std::string& components, float z = 3) {
    return R"(, { "name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": { "position": [0, 4.3, )" +
           std::to_string(z) + R"(] },
        "components": [ { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8 } )" +
           components + " ] }";
}

const char* const kVictim = R"(, { "type": "NpcHealthManager", "MaximumHealth": 100, "DestroyTime": 2,
    "IncreasePlayerHealth": 40 })";
const char* const kKinematic = R"(, { "type": "Rigidbody", "isKinematic": true })";

TEST_F(DamageGiverTest, IsTheLiveInstanceFromCreation) {
    Load();
    EXPECT_EQ(DamageGiver::instance.get().get(), &Giver());
    EXPECT_FLOAT_EQ(Giver().Health, 100);
}

// The drain: on frames whose number is a multiple of 10 only, by that frame's time.
TEST_F(DamageGiverTest, HealthDrainsOnEveryTenthFrameAndStopsAtZero) {
    Load();
    Giver().Deducthealth = 1;
    while (Time::frameCount() % 10 != 5) Frames(1);
    const float before = Giver().Health;
    Frames(4);  // ...9
    EXPECT_FLOAT_EQ(Giver().Health, before);
    Frames(1);  // ...0
    EXPECT_FLOAT_EQ(Giver().Health, before - 0.02f);
    Frames(9);
    EXPECT_FLOAT_EQ(Giver().Health, before - 0.02f);

    Giver().Health = 0.01f;
    Frames(1);
    EXPECT_NEAR(Giver().Health, -0.01f, 1e-6f);
    Frames(40);
    EXPECT_NEAR(Giver().Health, -0.01f, 1e-6f);  // stopped, and no death from the drain
    EXPECT_FALSE(Gator().isDead);
}

TEST_F(DamageGiverTest, RewardsAreCappedAt200) {
    struct Case {
        float health, reward, after;
    };
    Load();
    for (const Case c : {Case{100, 40, 140}, Case{180, 50, 200}, Case{200, 50, 200}, Case{300, 50, 200},
                         Case{-5, 40, 35}}) {
        Giver().Health = c.health;
        Giver().RewardHealth(c.reward);
        EXPECT_FLOAT_EQ(Giver().Health, c.after) << c.health << " + " << c.reward;
    }
}

TEST_F(DamageGiverTest, ABiteSplashesBloodAndOneToZeroKillsEveryTime) {
    Load();
    // As an enemy bites: the animal loses health, the HUD splashes blood.
    const auto bite = [&](float damage) { Publish(AnimalBitten{Object("/Gator"), damage}); };
    ScreenFade& splash = Get<ScreenFade>("/HUD/Splash");
    bite(30);
    EXPECT_FLOAT_EQ(Giver().Health, 70);
    EXPECT_FLOAT_EQ(splash.alpha(), 1);  // white at once, fading away
    EXPECT_FALSE(Gator().isDead);
    Step(0.8);
    EXPECT_FLOAT_EQ(splash.alpha(), 0);

    Giver().Health = 10;
    Gator().AttackbeforeEat = Gator().isAttack = true;
    bite(10);
    EXPECT_TRUE(Gator().isDead);
    EXPECT_FALSE(Gator().enabled());
    EXPECT_FALSE(Gator().AttackbeforeEat || Gator().isAttack);
    Step(2.02);
    EXPECT_TRUE(Active("/HUD/Revive"));  // the revive offer, 2 s after the death

    // Every hit at or below zero runs the death again.
    Gator().AttackbeforeEat = true;
    bite(5);
    EXPECT_FLOAT_EQ(Giver().Health, -5);
    EXPECT_FALSE(Gator().AttackbeforeEat);
}

TEST_F(DamageGiverTest, AttackButtonWorksOnlyWhereAnEnemyAllowsIt) {
    Load();
    Giver().Start_ManualAttack();
    Frames(1);
    EXPECT_FALSE(Gator().AttackbeforeEat);
    EXPECT_FALSE(Sound().isPlaying());

    Giver().canAttack = true;
    Giver().Start_ManualAttack();
    Frames(1);
    EXPECT_TRUE(Gator().AttackbeforeEat);
    EXPECT_EQ(Sound().clip.get(), Gator().Attackclip.get());
    EXPECT_TRUE(Sound().loop && Sound().isPlaying());
    Step(2.5);  // held, with no enemy remembered: nothing is hit, nothing breaks
    EXPECT_FALSE(Giver().SingleDamage);
    Giver().Stop_ManualAttack();
    Frames(1);
    EXPECT_FALSE(Gator().AttackbeforeEat);
    EXPECT_FALSE(Sound().isPlaying());
}

// The animal runs at what stands in its way; the contact itself decides what happens.
TEST_F(DamageGiverTest, RunningIntoPeopleAndAnimalsBitesThem) {
    struct Case {
        const char* name;
        const char* tag;
        std::string components;
        bool bitten;  // dead, and the player rewarded
        bool bite;    // the bite clip and sound
        bool enemy;   // remembered for the attack button
    };
    const Case table[] = {
        {"person", "Human", kVictim, true, true, false},
        {"walking person (kinematic)", "Human", std::string(kKinematic) + kVictim, true, true, false},
        {"animal", "Animal", kVictim, true, true, false},
        {"animal with no health", "Animal", "", false, true, false},
        {"enemy animal", "AnimalAI", kKinematic, false, false, true},
        {"anything else", "Untagged", kVictim, false, false, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load(InTheWay("Other", c.tag, c.components));
        Axis("Vertical", 1);
        Step(0.3);
        EXPECT_EQ(Gator().isAttack, c.bite);
        EXPECT_EQ(Giver().enemy() == Find("/Other"), c.enemy);
        if (auto* health = Object("/Other").GetComponent<NpcHealthManager>()) {
            EXPECT_EQ(health->IsAlive, !c.bitten);
            EXPECT_FLOAT_EQ(Giver().Health, c.bitten ? 140 : 100);
        }
    }
}

TEST_F(DamageGiverTest, EachNewContactWithAnAnimalIsABite) {
    Load(InTheWay("Boulder", "Animal", "", 2));
    // Walks up to it: one contact, one bite, over in half a second.
    auto walkUntilBite = [&] {
        Axis("Vertical", 0.5f);
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            if (Gator().isAttack) break;
        }
        Axis("Vertical", 0);
        return Gator().isAttack;
    };
    ASSERT_TRUE(walkUntilBite());
    Step(0.6);
    EXPECT_FALSE(Gator().isAttack);  // still touching: no new bite
    Object("/Gator").transform().SetPosition({0, 4.3f, -1});  // backed off
    Step(0.1);
    EXPECT_TRUE(walkUntilBite());
}

TEST_F(DamageGiverTest, PropsAreThrownAwayFromTheAnimal) {
    // The same loose box, tagged as a prop or not: only props get the throw on top of the bump.
    float speed[3] = {};
    const char* const tags[] = {"Props", "sProps", "Untagged"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tags[i]);
        Restart();
        Load(std::string(R"(, { "name": "Crate", "tag": ")") + tags[i] + R"(", "transform": { "position": [0, 4.3, 2.5] },
            "components": [ { "type": "Rigidbody", "mass": 1.5, "useGravity": false },
                            { "type": "BoxCollider", "center": [0, 0.4, 0], "size": [0.8, 0.8, 0.8] } ] })");
        Axis("Vertical", 0.5f);
        Step(0.4);
        Axis("Vertical", 0);
        Step(0.1);
        const Vector3 v = Get<Rigidbody>("/Crate").velocity();
        EXPECT_GE(v.z, 0);  // away from the animal, if at all
        speed[i] = v.z;
    }
    EXPECT_GT(speed[0], 1);
    EXPECT_GT(speed[1], 1);
    EXPECT_LT(speed[2], 0.5f);  // the bump alone only moves it out of the way
}

// An enemy ahead of the animal: a solid body to bump into (and so be remembered), the sphere
// it bites through, its sound, and its attack component (`fields` adds to it).
std::string EnemyAhead(const std::string& fields, float z = 3) {
    return InTheWay("Croc", "AnimalAI", R"(, { "type": "Rigidbody", "isKinematic": true },
        { "type": "SphereCollider", "isTrigger": true, "center": [0, 0.5, 0], "radius": 1.5 },
        { "type": "AudioSource", "playOnAwake": false },
        { "type": "EnemyAttackAI", "Attacksfx": {"asset": "growl"})" + fields + " }", z);
}

// The button held next to a remembered enemy hits it once a second, from the press on; a
// release and a new press within the second do not hit sooner.
TEST_F(DamageGiverTest, TheAttackButtonHitsARememberedEnemyOnceASecond) {
    struct Press {
        double at, held;  // seconds from the first press
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        double until;
        float health;  // of the enemy
    };
    const Case table[] = {
        {"held 2.5 s", {{0, 2.5}}, 4, 70},
        {"pressed again within the second", {{0, 0.3}, {0.5, 1.0}}, 3, 80},
        {"two presses two seconds apart", {{0, 0.2}, {2, 0.2}}, 4, 80},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load(EnemyAhead(R"(, "LookRadius": 10)"));  // in sight: it unlocks the button itself
        Axis("Vertical", 0.5f);
        Step(0.5);
        Axis("Vertical", 0);
        ASSERT_EQ(Giver().enemy(), Find("/Croc"));
        ASSERT_TRUE(Giver().canAttack);
        EnemyAttackAI& croc = Get<EnemyAttackAI>("/Croc");
        double now = 0;
        for (const Press& p : c.presses) {
            Step(p.at - now);
            Giver().Start_ManualAttack();
            Step(p.held);
            Giver().Stop_ManualAttack();
            now = p.at + p.held;
        }
        Step(c.until - now);
        EXPECT_FLOAT_EQ(croc.Health, c.health);
    }
}

TEST_F(DamageGiverTest, APowerAttackTouchHitsAnEnemyFor30EachTimeItIsEntered) {
    struct Case {
        bool power;
        int entries;
        float health;
    };
    for (const Case c : {Case{false, 2, 100}, Case{true, 1, 70}, Case{true, 2, 40}}) {
        SCOPED_TRACE(testing::Message() << c.power << " " << c.entries);
        Restart();
        Load(EnemyAhead(R"(, "LookRadius": 0)", 2.5f));  // the bite's Damage is 10: the touch deals 30
        GameManager_Mine::instance->isPowerAttack = c.power;
        for (int i = 0; i < c.entries; ++i) {
            Object("/Gator").transform().SetPosition({0, 4.3f, -2});
            Step(0.1);
            Axis("Vertical", 0.5f);
            Step(0.5);
            Axis("Vertical", 0);
        }
        EXPECT_FLOAT_EQ(Get<EnemyAttackAI>("/Croc").Health, c.health);
        EXPECT_FALSE(Gator().isAttack);
    }
}

TEST_F(DamageGiverTest, DyingSilencesTheRememberedEnemy) {
    Load(EnemyAhead(R"(, "AttackDamage": 10)"));
    Axis("Vertical", 0.5f);
    Step(0.5);
    Axis("Vertical", 0);
    ASSERT_EQ(Giver().enemy(), Find("/Croc"));
    AudioSource& growl = Get<AudioSource>("/Croc");
    ASSERT_TRUE(growl.isPlaying());
    Giver().Health = 5;
    Step(1);  // the next bite
    EXPECT_TRUE(Gator().isDead);
    EXPECT_FALSE(growl.isPlaying());
}

}  // namespace
}  // namespace sj::test
