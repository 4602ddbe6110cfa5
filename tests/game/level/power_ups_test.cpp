// The four power-ups of the level manager, pressed on their HUD buttons in a tiny play scene.
#include <string>
#include <vector>

#include "game/level/game_manager_mine.h"
#include "game/npc/hunter_handler.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/game/level/play_scene.h"
#include "tests/game/util/object_count.h"

namespace sj::test {
namespace {

// The order is the index passed to PowerUps: 0 speed-up, 1 boosted attack, 2 invisibility, 3 power
// attack. ButtonOf, ChargeOf, Seen and the scene's button list rely on it.
const char* const kButtons[] = {"/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost", "/Canvas/PowerUps/Invisible",
                                "/Canvas/PowerUps/Power"};

// A power-up button bound to PowerUps(index), its charge on its first child.
ObjectJson PowerButton(const std::string& name, int index, float charge) {
    // Index 0 lies at x = -300 and index 3 at 300. At 150 wide, the buttons leave gaps of 50, so a
    // press cannot land on a neighbour. The charge image ignores raycasts, otherwise it would take
    // the press meant for its button.
    return ObjectJson(name).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {-300 + 200 * index, -250}).Set("sizeDelta", {150, 80}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set(
            "onClick",
            Json::array({{{"target", "/Manager"}, {"component", "GameManager_Mine"}, {"operation", "PowerUps"}, {"arg", index}}})))
        .Child(ObjectJson("Charge").Layer("UI")
                   .With(ComponentJson("RectTransform"))
                   .With(ComponentJson("Image").Set("fillMethod", "Radial360").Set("fillAmount", charge).Set("raycastTarget", false)));
}

// What a test may vary about the scene; the defaults give four full buttons and an alligator.
struct PowerScene {
    // Only what the manager is told about. The canvas has all four buttons regardless, so a
    // shorter list makes an index the manager cannot resolve.
    Json buttons = Json::array({"/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost", "/Canvas/PowerUps/Invisible",
                                "/Canvas/PowerUps/Power"});
    // Fill of every button's charge image at load, from 0 to 1. Below 1 a button counts as not
    // full and TurnButtons leaves it locked.
    float charge = 1;
    bool isAlligator = true;
};

// The smallest level that runs: one mode with one Kill stage whose target nobody attacks, so the
// level does not end during a test. The numbers set here are the ones Seen compares with: damage
// 10, speeds 4 and 6, scareDist 12 and the default material. Change them in both places.
std::string PowerSceneJson(const PowerScene& s = {}) {
    const Json level = {{"name", "One"}, {"MissionStatement", "Eat him"},
                        {"All", Json::array({Stage("Kill", Json::array({{{"AObject", "/Target"}}}))})}};
    const Json modes = Json::array({{{"name", "Story"}, {"AllLevels", Json::array({level})}}});
    return SceneJson()
        .Add(ObjectJson("Manager").With(ComponentJson("GameManager_Mine")
                                            .Set("Playerlist", Json::array({"/Gator"})).Set("ParticleEffect", "/Burst")
                                            .Set("PowerUpsbtn", s.buttons).Set("InvisibleMat", {{"asset", "Unlit"}})
                                            .Set("invisibilityTime", 5).Set("SpeedupTime", 10).Set("BoostAttackTime", 7)
                                            .Set("modes", modes)))
        .Add(ObjectJson("Burst").Active(false))
        .Add(ObjectJson("Target").Active(false))
        .Add(ObjectJson("Gator").Tag("Player").Active(false)
                 .With(ComponentJson("DamageGiver").Set("Damage", 10))
                 .With(ComponentJson("AlligatorController").Set("isAlligator", s.isAlligator).Set("moveSpeed", 4).Set("runSpeed", 6))
                 .With(ComponentJson("SphereCollider").Set("enabled", false).Set("isTrigger", true).Set("radius", 3))
                 .With(ComponentJson("HunterHandler").Set("enabled", false).Set("scareDist", 12))
                 .Child(ObjectJson("Model")
                            .With(ComponentJson("SkinnedMeshRenderer").Set("materials", Json::array({{{"asset", "Default-Material"}}})))
                            .With(ComponentJson("Animation").Set("playAutomatically", false)
                                      .Set("clips", Json::array({{{"asset", "alligator/walk"}}, {{"asset", "alligator/run"}}})))))
        .Add(ObjectJson("Hud").With(ComponentJson("UiManager").Set("Timer", "/Canvas/PowerTimer").Set("Allpowerups", "/Canvas/PowerUps")
                                        .Set("PausePannel", "/Canvas/PausePanel")
                                        .Set("TutorialText", "/Canvas/MissionPanel/TutorialText")))
        .Add(ObjectJson("Canvas").Layer("UI")
                 .With(ComponentJson("Canvas").Set("referenceResolution", {1280, 720}).Set("scaleMode", "ScaleWithScreenSize"))
                 .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                 .Child(Ui("PowerUps", false)
                            .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                            .Children({PowerButton("Speed", 0, s.charge), PowerButton("Boost", 1, s.charge),
                                       PowerButton("Invisible", 2, s.charge), PowerButton("Power", 3, s.charge)}))
                 .Child(Ui("PowerTimer", false)
                            .With(ComponentJson("RectTransform")).With(ComponentJson("Text")).With(ComponentJson("TimerCount")))
                 .Child(ButtonTo("PauseBtn", 500, 300, "/Hud", "UiManager", "PauseButton"))
                 .Child(Panel("PausePanel", false, {ButtonTo("Resume", 0, 0, "/Hud", "UiManager", "ResumeButton")}))
                 .Child(Panel("MissionPanel", true,
                              {TextObject("TutorialText"),
                               ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseAllTutorials")})))
        .Text();
}

// Fixture that loads the power-up scene and judges each effect from the state of the real objects:
// buttons, charge images, animation clips, tag, material and collider.
class PowerUpsTest : public GameTest {
protected:
    // The power-up panel starts inactive. Closing the mission text begins play, and the frame
    // after it leaves the buttons ready to press.
    void Load(const PowerScene& s = {}) {
        LoadScene(PowerSceneJson(s));
        Frames(1);
        Press("/Canvas/MissionPanel/Close");
        Frames(1);
    }
    GameManager_Mine& Level() { return Get<GameManager_Mine>("/Manager"); }
    Button& ButtonOf(int i) { return Get<Button>(kButtons[i]); }
    float ChargeOf(int i) { return Get<Image>(std::string(kButtons[i]) + "/Charge").fillAmount(); }
    // Counts the buttons that accept a press; each true adds 1, so the range is 0 to 4.
    int Usable() {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += ButtonOf(i).interactable;
        return n;
    }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    float RunClipSpeed() { return Get<Animation>("/Gator/Model")["run"].speed; }

    // What power-up `button` does to the animal, and its flag: all of it, none of it, or a mix.
    enum Look { kAsBefore, kChanged, kMixed };
    // Compares all the traces a power-up leaves with its flag. Every part on gives kChanged, every
    // part off gives kAsBefore, and anything between gives kMixed, so a half-applied or
    // half-restored effect fails either expectation. Cases 0 to 2 also demand the exact starting
    // values once the flag is off: a runSpeed of 7 is neither 8 nor 6 and counts as mixed.
    Look Seen(int button) {
        const GameManager_Mine& gm = Level();
        const GameObject& gator = Object("/Gator");
        // True when every part equals `on`. Called with false it therefore means that none is set,
        // which is not the same as the opposite of the call with true.
        const auto all = [](bool on, const std::vector<bool>& parts) {
            for (bool p : parts)
                if (p != on) return false;
            return true;
        };
        std::vector<bool> changed;
        switch (button) {
        case 0:
            // Both speeds become 8, from 6 and from 4, while the run clip plays at 1.5. Looking at
            // the run clip makes this case valid only for an alligator; other animals get a faster
            // walk clip instead.
            changed = {gm.isSpeedupActive, Gator().runSpeed == 8, Gator().moveSpeed == 8, RunClipSpeed() == 1.5f};
            if (!gm.isSpeedupActive && (Gator().runSpeed != 6 || Gator().moveSpeed != 4 || RunClipSpeed() != 1)) return kMixed;
            break;
        case 1: {
            const float damage = Get<DamageGiver>("/Gator").Damage;
            // The boost triples the damage, from 10 to 30.
            changed = {gm.isboostAttack, damage == 30};
            if (!gm.isboostAttack && damage != 10) return kMixed;
            break;
        }
        case 2: {
            const std::string& material = Get<SkinnedMeshRenderer>("/Gator/Model").sharedMaterial()->name();
            const float scare = Get<HunterHandler>("/Gator").scareDist;
            // Invisibility works through four things at once: the flag, a tag that no longer says
            // Player, the swapped material and a scare distance of 0.
            changed = {gm.isInvisible, gator.tag() == "Untagged", material == "Unlit", scare == 0};
            if (!gm.isInvisible && (material != "Default-Material" || scare != 12)) return kMixed;
            break;
        }
        default:
            // No starting values are compared here: a wrong tag other than "Untagged" would pass
            // as unchanged, so the first test checks for "Player" separately.
            changed = {gm.isPowerAttack, gator.tag() == "Untagged", Get<SphereCollider>("/Gator").enabled()};
        }
        if (all(true, changed)) return kChanged;
        return all(false, changed) ? kAsBefore : kMixed;
    }
};

// Runs every power-up through the same course, from press to expiry, with a restart between rows
// so that no charge or flag carries over.
TEST_F(PowerUpsTest, EachPowerUpChangesTheAnimalForItsTimeAndPutsItBack) {
    struct Case {
        const char* name;
        int button;
        double seconds;
        const char* line;
        bool countdown;
    };
    // The first three durations repeat the values in PowerSceneJson and must change with them. The
    // power attack's 3 seconds are not set by the scene, and it is the one power-up without a
    // countdown.
    const Case table[] = {
        {"speed-up", 0, 10, "Speed up by 50%", true},
        {"boosted attack", 1, 7, "Attack power increased", true},
        {"invisibility", 2, 5, "Invisibility Activated", true},
        {"power attack", 3, 3, "Power Attack", false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load();
        ASSERT_EQ(Usable(), 4);
        LogCapture log;
        ASSERT_TRUE(Press(kButtons[c.button]));  // the first step runs at once
        EXPECT_TRUE(log.HasLine(c.line));
        EXPECT_EQ(CountNamed(engine(), "Burst(Clone)"), 1);
        EXPECT_EQ(Seen(c.button), kChanged);
        EXPECT_EQ(Usable(), 0) << "every button is locked while a power-up runs";
        EXPECT_EQ(ChargeOf(c.button), 0);
        EXPECT_EQ(Active("/Canvas/PowerTimer"), c.countdown);

        // Checks both sides of the end, a tenth of a second away: for the speed-up that is 9.9 s
        // and 10.1 s after the press.
        Step(c.seconds - 0.1);
        EXPECT_EQ(Seen(c.button), kChanged) << "still running just before its time is up";
        Step(0.2);
        EXPECT_EQ(Seen(c.button), kAsBefore);
        EXPECT_EQ(Object("/Gator").tag(), "Player");
        EXPECT_FALSE(Active("/Canvas/PowerTimer"));
        // When the power-up ends the other three unlock at once, as their charges are full; the
        // used one was emptied by the press.
        EXPECT_EQ(Usable(), 3);
        EXPECT_FALSE(ButtonOf(c.button).interactable) << "the used one refills first";
    }
}

TEST_F(PowerUpsTest, TheSpeedUpQuickensTheWalkOfAnimalsThatAreNoAlligator) {
    PowerScene s;
    s.isAlligator = false;
    Load(s);
    Animation& clips = Get<Animation>("/Gator/Model");
    ASSERT_TRUE(Press(kButtons[0]));
    // The speed-up picks the clip by isAlligator: here walk goes to 1.5 and run stays at 1, the
    // reverse of the alligator's case.
    EXPECT_EQ(clips["walk"].speed, 1.5f);
    EXPECT_EQ(clips["run"].speed, 1);
    Step(10.1);
    EXPECT_EQ(clips["walk"].speed, 1);
    EXPECT_EQ(Gator().runSpeed, 6);
}

TEST_F(PowerUpsTest, AButtonIsUsableTwentyGameSecondsAfterItsPowerUpEndsNotCountingPause) {
    Load();
    ASSERT_TRUE(Press(kButtons[2]));  // invisibility, 5 s
    Step(5.1);
    ASSERT_FALSE(Level().isInvisible);
    // The refill starts when the power-up ends at 5 s, not at the press. At 20.1 s it has run for
    // 15.1 of its 20 seconds, a fill of 0.755, which is inside the tolerance.
    Step(15);  // 20 s after the press: not yet
    EXPECT_FALSE(ButtonOf(2).interactable);
    EXPECT_NEAR(ChargeOf(2), 0.75f, 0.01f);

    ASSERT_TRUE(Press("/Canvas/PauseBtn"));
    // Longer than the whole refill, so a charge that followed real time would be full by now.
    Step(30);
    EXPECT_NEAR(ChargeOf(2), 0.75f, 0.01f) << "nothing refills while the game stands still";
    EXPECT_FALSE(ButtonOf(2).interactable);
    ASSERT_TRUE(Press("/Canvas/PausePanel/Resume"));

    // The refill stands at 15.1 s before this step: 4.8 more makes 19.9, just short, and the next
    // 0.3 takes it to 20.2.
    Step(4.8);
    EXPECT_FALSE(ButtonOf(2).interactable);
    Step(0.3);
    EXPECT_TRUE(ButtonOf(2).interactable);
    // Compared exactly because TurnButtons treats anything below 1 as not full; a sum that stopped
    // at 0.9999 would leave the button locked.
    EXPECT_EQ(ChargeOf(2), 1) << "a full charge is exactly 1";
    EXPECT_TRUE(Press(kButtons[2]));
}

TEST_F(PowerUpsTest, APausedPowerUpWaitsWithTheGame) {
    Load();
    ASSERT_TRUE(Press(kButtons[1]));  // boosted attack, 7 s
    Step(3);
    ASSERT_TRUE(Press("/Canvas/PauseBtn"));
    // The pause alone outlasts the 7 seconds. After it, 3 + 3.9 makes 6.9 s of game time, still
    // boosted, and 0.2 more makes 7.1, past the end.
    Step(10);
    EXPECT_TRUE(Level().isboostAttack);
    ASSERT_TRUE(Press("/Canvas/PausePanel/Resume"));
    Step(3.9);
    EXPECT_TRUE(Level().isboostAttack);
    Step(0.2);
    EXPECT_FALSE(Level().isboostAttack);
    EXPECT_EQ(Get<DamageGiver>("/Gator").Damage, 10);
}

TEST_F(PowerUpsTest, AButtonThatFillsDuringAnotherPowerUpWaitsForNoOne) {
    Load();
    ASSERT_TRUE(Press(kButtons[3]));  // power attack, 3 s; refilled 20 s later, at 23 s
    Step(15);
    ASSERT_TRUE(Press(kButtons[0]));  // speed-up, 10 s, until 25 s
    // Brings the clock to 22.9 s, a moment before the refill is complete; the next step passes it
    // at 23.1 s, while the speed-up still has almost two seconds to go.
    Step(7.9);
    EXPECT_FALSE(ButtonOf(3).interactable);
    Step(0.2);
    ASSERT_TRUE(Level().isSpeedupActive);
    EXPECT_TRUE(ButtonOf(3).interactable) << "full again 20 s after its power-up ended";
    // This button is full too, yet stays locked by the running speed-up. So button 3 was freed by
    // its own refill and not by a general unlock.
    EXPECT_FALSE(ButtonOf(1).interactable);
}

TEST_F(PowerUpsTest, AnUnknownPowerUpOnlyPlaysTheEffectAndUnlocksEveryFullButtonNext) {
    Load();
    // Locked by hand first, so that the count of 0 below shows that the unknown index unlocks
    // nothing. The call goes straight to the manager because no button is bound to 5.
    Level().TurnButtons(false);
    LogCapture log;
    Level().PowerUps(5);
    // Longer than the longest power-up, 10 s, so any effect or unlock that index 5 might have
    // started would be over.
    Step(11);
    EXPECT_EQ(CountNamed(engine(), "Burst(Clone)"), 1);
    EXPECT_FALSE(Level().isSpeedupActive || Level().isboostAttack || Level().isInvisible || Level().isPowerAttack);
    EXPECT_EQ(Object("/Gator").tag(), "Player");
    EXPECT_EQ(Usable(), 0) << "nothing ran that would unlock them";
    Level().TurnButtons(true);
    EXPECT_EQ(Usable(), 4) << "the last power-up was none of them: no button is skipped";
}

TEST_F(PowerUpsTest, ButtonsTheSceneLacksAreSkippedWithOneLine) {
    // Two buttons listed, and a charge that is not full: TurnButtons leaves such a button locked.
    PowerScene s;
    // Index 3 now lies past the end of the manager's list, although its button still exists on the
    // canvas.
    s.buttons = Json::array({"/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost"});
    s.charge = 0.5f;
    Load(s);
    LogCapture log;
    Level().PowerUps(3);
    // Takes the power attack past its 3 seconds; the effect on the animal has to end normally even
    // without a button to empty. The extra second below gives a refill many frames in which a
    // repeated log line would show.
    Step(3.1);
    EXPECT_FALSE(Level().isPowerAttack);
    EXPECT_EQ(Object("/Gator").tag(), "Player");
    Step(1);
    EXPECT_EQ(log.Count("PowerUpsbtn has no button 3"), 2)
        << "once when it is emptied, once when its refill would start; not every frame";
    // The end of the power attack unlocks only full buttons, and these two were loaded at 0.5.
    EXPECT_FALSE(ButtonOf(0).interactable);
    EXPECT_FALSE(ButtonOf(1).interactable);
    EXPECT_NEAR(ChargeOf(0), 0.5f, 1e-4f) << "a button not used does not refill";
}

TEST_F(PowerUpsTest, TheAnimalsHunterHandlerIsEnabledWhenItIsCreated) {
    Load();
    // The scene sets the component to disabled and the animal to inactive, so a true value here
    // comes from the game's own code setting up the animal.
    EXPECT_TRUE(Get<HunterHandler>("/Gator").enabled());
}

}  // namespace
}  // namespace sj::test
