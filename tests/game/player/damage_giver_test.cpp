#include "game/player/damage_giver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    void Load(const std::vector<ObjectJson>& others = {}, const AnimalSetup& a = {}) {
        std::vector<ObjectJson> objects = {
            ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false).Set("Player", "/Gator")),
            ObjectJson("HUD")
                .With(ComponentJson("UiManager").Set("enabled", false).Set("BloodSplash", "Splash").Set("RevivePanel", "Revive"))
                .Child(ObjectJson("Splash").With(ComponentJson("ScreenFade")))
                .Child(ObjectJson("Revive").Active(false))};
        objects.insert(objects.end(), others.begin(), others.end());
        LoadScene(PlayScene(a, objects));
        Frames(1);
    }
    DamageGiver& Giver() { return Get<DamageGiver>("/Gator"); }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    AudioSource& Sound() { return Get<AudioSource>("/Gator"); }
};

// Something standing `z` ahead of the animal, in its way: a person-sized capsule.
std::vector<ObjectJson> InTheWay(const std::string& name, const std::string& tag, const std::vector<ComponentJson>& components,
                                 double z = 3) {
    ObjectJson thing = ObjectJson(name).Tag(tag).At(0, 4.3, z);
    thing.With(ComponentJson("CapsuleCollider").Set("center", {0, 0.9, 0}).Set("radius", 0.35).Set("height", 1.8));
    for (const ComponentJson& c : components) thing.With(c);
    return {thing};
}

const ComponentJson kVictim =
    ComponentJson("NpcHealthManager").Set("MaximumHealth", 100).Set("DestroyTime", 2).Set("IncreasePlayerHealth", 40);
const ComponentJson kKinematic = ComponentJson("Rigidbody").Set("isKinematic", true);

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
        std::vector<ComponentJson> components;
        bool bitten;  // dead, and the player rewarded
        bool bite;    // the bite clip and sound
        bool enemy;   // remembered for the attack button
    };
    const Case table[] = {
        {"person", "Human", {kVictim}, true, true, false},
        {"walking person (kinematic)", "Human", {kKinematic, kVictim}, true, true, false},
        {"animal", "Animal", {kVictim}, true, true, false},
        {"animal with no health", "Animal", {}, false, true, false},
        {"enemy animal", "AnimalAI", {kKinematic}, false, false, true},
        {"anything else", "Untagged", {kVictim}, false, false, false},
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
    Load(InTheWay("Boulder", "Animal", {}, 2));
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
        Load({ObjectJson("Crate").Tag(tags[i]).At(0, 4.3, 2.5)
                  .With(ComponentJson("Rigidbody").Set("mass", 1.5).Set("useGravity", false))
                  .With(ComponentJson("BoxCollider").Set("center", {0, 0.4, 0}).Set("size", {0.8, 0.8, 0.8}))});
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
std::vector<ObjectJson> EnemyAhead(const Json& fields, double z = 3) {
    ComponentJson attack("EnemyAttackAI");
    attack.Set("Attacksfx", {{"asset", "growl"}});
    for (const auto& [field, value] : fields.items()) attack.Set(field, value);
    return InTheWay("Croc", "AnimalAI",
                    {kKinematic,
                     ComponentJson("SphereCollider").Set("isTrigger", true).Set("center", {0, 0.5, 0}).Set("radius", 1.5),
                     ComponentJson("AudioSource").Set("playOnAwake", false), attack},
                    z);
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
        Load(EnemyAhead({{"LookRadius", 10}}));  // in sight: it unlocks the button itself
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
        Load(EnemyAhead({{"LookRadius", 0}}, 2.5));  // the bite's Damage is 10: the touch deals 30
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
    Load(EnemyAhead({{"AttackDamage", 10}}));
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
