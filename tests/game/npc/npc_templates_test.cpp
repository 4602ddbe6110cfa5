// The herd and enemy templates under assets/templates/, placed in a small level as a scene would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/npc/enemy_attack_ai.h"
#include "game/npc/intelligent_ai.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/damage_giver.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/game/npc/enemy_scene.h"

namespace sj::test {
namespace {

// Registers the real template files, places them in a small fight scene and runs that scene
// forward to check behaviour. Each test loads its own scene, advances it with Frames or Step, then
// reads components by object path. The fixture registers the templates before a test body runs, so
// a scene can refer to them by name.
class NpcTemplates : public GameTest {
protected:
    NpcTemplates() {
        for (const char* t : {"herd_deer", "herd_boar", "enemy_boar", "enemy_alligator", "carcass_deer", "carcass_boar",
                              "blood_burst"})
            AddTemplate(t, Read(t));
    }
    // A file that can't be opened yields an empty string with no error raised here, so a wrong
    // name only shows up later, when the template is used.
    static std::string Read(const std::string& name) {
        std::ifstream in(std::string(SWAMPJAW_ASSETS_DIR) + "/templates/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static ObjectJson Placed(const std::string& name, const std::string& as, double x, double z) {
        return ObjectJson(as).Set("template", name).At(x, 4.3, z);
    }
};

TEST_F(NpcTemplates, HerdAnimalsStandFleeAndFall) {
    // Capturing starts before the scene loads, so that messages logged during loading are also
    // checked at the end.
    LogCapture log;
    AnimalSetup hunter;
    hunter.hunter = true;
    LoadScene(FightScene({Placed("herd_deer", "Deer", 6, 6), Placed("herd_boar", "Boar", -6, 6)}, hunter));
    Frames(1);
    for (const char* path : {"/Deer", "/Boar"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Get<NavMeshAgent>(path).isOnNavMesh());
        EXPECT_EQ(Get<NavMeshAgent>(path).speed, 0);  // standing first
        EXPECT_EQ(Get<Animator>(path).currentState(), "idle");
    }
    Step(2.1);  // the first fright: running, to a point away from the player
    for (const char* path : {"/Deer", "/Boar"}) {
        SCOPED_TRACE(path);
        EXPECT_FLOAT_EQ(Get<NavMeshAgent>(path).speed, Get<IntelligentAI>(path).runSpeed);
        EXPECT_EQ(Get<Animator>(path).currentState(), "run");
    }
    // No frame runs between the hit and the check, so the boar must go inactive within the damage
    // call itself.
    Get<NpcHealthManager>("/Boar").AplyDamage(10);
    EXPECT_FALSE(Active("/Boar"));  // eaten as its carcass
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Animator on"), std::string::npos) << line;
}

TEST_F(NpcTemplates, TheEnemyAlligatorChasesAndBitesWithItsOwnClips) {
    LogCapture log;
    LoadScene(FightScene({Placed("enemy_alligator", "Croc", 0, 12)}));
    Frames(1);
    Animation& clips = Get<Animation>("/Croc");
    Step(0.6);
    EXPECT_TRUE(clips.IsPlaying("run"));
    EXPECT_TRUE(Get<Button>("/HUD/Attack").interactable);
    DamageGiver& giver = Get<DamageGiver>("/Gator");
    // Stops on the frame of the first bite, so the next check sees the damage of one bite only.
    // The limit of 250 frames, 5 s at 0.02 s each, keeps a croc that never bites from hanging the
    // test.
    for (int i = 0; i < 250 && giver.Health == 100; ++i) Frames(1);
    EXPECT_FLOAT_EQ(giver.Health, 100 - Get<EnemyAttackAI>("/Croc").AttackDamage);
    Step(0.4);
    EXPECT_TRUE(clips.IsPlaying("Attack"));

    EnemyAttackAI& croc = Get<EnemyAttackAI>("/Croc");
    croc.MyDamage(60);
    Frames(1);
    // 60 of 100 health is gone, which leaves a fill of 0.4.
    EXPECT_NEAR(Get<Image>("/Croc/HealthBar/Fill").fillAmount(), 0.4f, 1e-5f);
    // Only 40 health is left, so this second 60 overshoots zero and must still count as a death.
    croc.MyDamage(60);
    Step(0.5);
    EXPECT_TRUE(clips.IsPlaying("Death"));
    EXPECT_TRUE(Object("/Croc").CompareTag("Animal"));
    EXPECT_FALSE(Active("/Croc/HealthBar"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("has no clip"), std::string::npos) << line;
}

TEST_F(NpcTemplates, TheEnemyBoarOutOfReachIdlesThenGrazes) {
    // Placed 25 units out, against 12 for the alligator that gives chase.
    LoadScene(FightScene({Placed("enemy_boar", "Boar", 0, 25)}));
    Frames(1);
    Animation& clips = Get<Animation>("/Boar");
    Step(1);
    EXPECT_TRUE(clips.IsPlaying("Idle"));
    Step(4.5);
    EXPECT_TRUE(clips.IsPlaying("Eating"));
}

}  // namespace
}  // namespace sj::test
