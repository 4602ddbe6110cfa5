/*
 * Puts one enemy beside the player's animal, lets frames run and reads the result from the
 * player's health, the attack button and the enemy's clip, sound, agent and tag. The enemy notices
 * the player within its look radius and bites while the player is inside its sphere trigger, so
 * the starting distance decides what a test exercises: 20 is out of sight, 10 starts a chase and
 * 2.5 leads to a bite almost at once. Bites take 10 health and come a second apart.
 */
#include "game/npc/enemy_attack_ai.h"

#include <gtest/gtest.h>

#include "game/level/game_manager_mine.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/damage_giver.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/game/npc/enemy_scene.h"

namespace sj::test {
namespace {

// The animal with its attack button already unlocked.
AnimalSetup Attacking() {
    AnimalSetup a;
    a.giver = {{"canAttack", true}};
    return a;
}

class EnemyAttackAITest : public GameTest {
protected:
    void Load(const ObjectJson& enemy, const AnimalSetup& animal = {}) {
        LoadScene(FightScene({enemy}, animal));
        Frames(1);
    }
    EnemyAttackAI& Enemy(const std::string& path = "/Boar") { return Get<EnemyAttackAI>(path); }
    DamageGiver& Giver() { return Get<DamageGiver>("/Gator"); }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    bool AttackButton() { return Get<Button>("/HUD/Attack").interactable; }
    // The clip an enemy shows once its cross-fade is over ("" while blending).
    std::string Showing(const std::string& path = "/Boar") {
        Animation& clips = Get<Animation>(path + "/Model");
        // Both animals' clip names share one list; a name this model has no clip for is passed
        // over by the null check. The 0.999 leaves room for float error at full weight.
        for (const char* name : {"Idle", "Run", "Eating", "Attack Paw", "Death", "idle", "run", "stun2", "Attack"})
            if (const AnimationState* s = clips.GetState(name); s && s->enabled && s->weight >= 0.999f) return name;
        return "";
    }
    // Frames until the first bite lands on the player; false after `seconds`.
    bool UntilBitten(double seconds) {
        // Taken at the call, so health lost or set earlier does not count as a bite.
        const float before = Giver().Health;
        for (int i = 0; i < seconds / kFrame; ++i) {
            Frames(1);
            if (Giver().Health < before) return true;
        }
        return false;
    }
};

TEST_F(EnemyAttackAITest, ChasesThePlayerInSightUnlocksTheAttackButtonAndBitesOnARhythm) {
    // At 10 the player is within the look radius of 12 but outside the bite sphere of 2.2, so the
    // enemy has to run first.
    Load(EnemyJson({}));
    const Vector3 start = Object("/Boar").transform().position();
    EXPECT_FALSE(AttackButton());
    Step(0.5);
    EXPECT_LT(Object("/Boar").transform().position().z, start.z - 0.5f);  // coming
    EXPECT_EQ(Showing(), "Run");
    EXPECT_TRUE(AttackButton());
    EXPECT_TRUE(Giver().canAttack);

    // It stops beside the player and bites at once, then once a second: 3.5 s inside the
    // volume cost 40 (bites at 0, 1, 2 and 3 s).
    ASSERT_TRUE(UntilBitten(4));
    EXPECT_FLOAT_EQ(Giver().Health, 90);
    EXPECT_TRUE(Get<AudioSource>("/Boar").isPlaying());
    EXPECT_TRUE(Get<AudioSource>("/Boar").loop);
    Step(3.48);
    EXPECT_FLOAT_EQ(Giver().Health, 60);
    EXPECT_EQ(Showing(), "Attack Paw");
    EXPECT_TRUE(Get<NavMeshAgent>("/Boar").isStopped());
    EXPECT_LT(Object("/Boar").transform().position().z, 3.5f);
}

TEST_F(EnemyAttackAITest, APlayerBelowZeroIsNotBittenOneAtZeroIs) {
    struct Case {
        float health, after;
        bool dies;
    };
    // The half second has room for the bite at 0 s but not for the one at 1 s. Zero is still
    // bitten and dies at -10, while -5 is left alone and not marked dead.
    for (const Case c : {Case{-5, -5, false}, Case{0, -10, true}, Case{15, 5, false}}) {
        SCOPED_TRACE(c.health);
        Restart();
        Load(EnemyJson(EnemySpec().At(2.5f)));
        Giver().Health = c.health;
        Step(0.5);
        EXPECT_FLOAT_EQ(Giver().Health, c.after);
        EXPECT_EQ(Gator().isDead, c.dies);
    }
}

TEST_F(EnemyAttackAITest, ADeadPlayerIsNoLongerBitten) {
    Load(EnemyJson(EnemySpec().At(2.5f)));
    Giver().Health = 15;
    Step(1.5);  // bitten at 0 and 1 s: 5, then -5 and dead
    EXPECT_FLOAT_EQ(Giver().Health, -5);
    EXPECT_TRUE(Gator().isDead);
    Giver().Health = 50;  // as if healed, but still dead
    Step(3);
    EXPECT_FLOAT_EQ(Giver().Health, 50);
}

TEST_F(EnemyAttackAITest, BeatenOnTheFourthHitItBecomesAnAnimalThatCanBeEaten) {
    Load(EnemyJson(EnemySpec().At(5)), Attacking());
    EnemyAttackAI& boar = Enemy();
    Gator().AttackbeforeEat = true;
    // Three hits of 30 take 100 down to 10, so the bar shows 10 / 100 = 0.1; the fourth hit, of
    // 10, then lands exactly on zero.
    for (int hit = 0; hit < 3; ++hit) boar.MyDamage(30);
    Frames(1);
    EXPECT_NEAR(Get<Image>("/Boar/Bar/Fill").fillAmount(), 0.1f, 1e-5f);
    EXPECT_TRUE(Object("/Boar").CompareTag("AnimalAI"));
    EXPECT_TRUE(boar.enabled());

    boar.MyDamage(10);
    EXPECT_FLOAT_EQ(boar.Health, 0);
    EXPECT_TRUE(Object("/Boar").CompareTag("Animal"));
    EXPECT_FALSE(Active("/Boar/Bar"));
    EXPECT_FALSE(Get<SphereCollider>("/Boar").isTrigger);
    EXPECT_FALSE(boar.enabled());
    EXPECT_FALSE(AttackButton());
    EXPECT_FALSE(Gator().AttackbeforeEat);  // the player's manual attack stopped
    Step(0.5);
    EXPECT_EQ(Showing(), "Death");
    const Vector3 fell = Object("/Boar").transform().position();
    Step(1);
    EXPECT_LT(Vector3::Distance(Object("/Boar").transform().position(), fell), 0.05f);  // a carcass stays put

    // The player runs into the carcass and eats it like any animal.
    Axis("Vertical", 1);
    Step(1);
    EXPECT_FALSE(Get<NpcHealthManager>("/Boar").IsAlive);
    // 100 plus the 30 of IncreasePlayerHealth on the enemy's NpcHealthManager, which also shows
    // that the boar got no bite in.
    EXPECT_FLOAT_EQ(Giver().Health, 130);
}

TEST_F(EnemyAttackAITest, OutOfReachItIdlesThenPlaysItsLongIdle) {
    struct Case {
        bool alligator;
        const char* idle;
        const char* longIdle;
    };
    for (const Case c : {Case{false, "Idle", "Eating"}, Case{true, "idle", "stun2"}}) {
        SCOPED_TRACE(c.longIdle);
        Restart();
        Load(EnemyJson(c.alligator ? EnemySpec().At(20).Alligator() : EnemySpec().At(20)));
        // The short idle must still show at 4.9 s. By 5.4 s the long idle has taken over and its
        // cross-fade is done, or Showing would return an empty string.
        Step(4.9);
        EXPECT_EQ(Showing(), c.idle);
        Step(0.5);
        EXPECT_EQ(Showing(), c.longIdle);
        EXPECT_FALSE(AttackButton());
        EXPECT_NEAR(Object("/Boar").transform().position().z, 20, 0.01f);
    }
}

TEST_F(EnemyAttackAITest, TurningInvisibleNextToItStopsTheBitesAndTheSoundAtOnce) {
    Load(EnemyJson(EnemySpec().At(2.5f)));
    ASSERT_TRUE(UntilBitten(1));
    AudioSource& sound = Get<AudioSource>("/Boar");
    ASSERT_TRUE(sound.isPlaying());
    // What the invisibility power-up does to the animal.
    GameManager_Mine::instance->isInvisible = true;
    Object("/Gator").SetTag("Untagged");
    // One frame has to do: the sound, the damage flag and the target must be gone before the next
    // bite falls due.
    Frames(1);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_FALSE(Giver().SingleDamage);
    EXPECT_EQ(Enemy()._target.get(), nullptr);
    const float health = Giver().Health;
    Step(3);
    EXPECT_FLOAT_EQ(Giver().Health, health);
    EXPECT_EQ(Showing(), "Idle");

    // Visible again, it sees the player and bites once more.
    GameManager_Mine::instance->isInvisible = false;
    Object("/Gator").SetTag("Player");
    EXPECT_TRUE(UntilBitten(1));
}

TEST_F(EnemyAttackAITest, ThePlayerGettingAwayEndsTheAttack) {
    // From 2.5 to -8 is 10.5, so with the default look radius of 12 the enemy would see the player
    // again after the move. A radius of 0 rules out a new chase and leaves the first bite to the
    // trigger alone.
    Load(EnemyJson(EnemySpec().At(2.5f).Looking(0)));
    ASSERT_TRUE(UntilBitten(1));
    // Both are switched on by hand, so that finding them false afterwards shows they were cleared.
    Giver().canAttack = true;
    Gator().AttackbeforeEat = true;
    Object("/Gator").transform().SetPosition({0, 4.3f, -8});
    Step(0.1);
    EXPECT_FALSE(Get<AudioSource>("/Boar").isPlaying());
    EXPECT_FALSE(Giver().canAttack);
    EXPECT_FALSE(Gator().AttackbeforeEat);
    EXPECT_FALSE(Get<NavMeshAgent>("/Boar").isStopped());
    const float health = Giver().Health;
    Step(2);
    EXPECT_FLOAT_EQ(Giver().Health, health);
}

}  // namespace
}  // namespace sj::test
