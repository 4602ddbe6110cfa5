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

// The position in this array is the number handed to PowerUps and the index the helpers below
// take: 0 speed-up, 1 boosted attack, 2 invisibility, 3 power attack. The order has to match the
// PowerButton calls in PowerSceneJson and the list in PowerScene::buttons.
const char* const kButtons[] = {"/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost", "/Canvas/PowerUps/Invisible",
                                "/Canvas/PowerUps/Power"};

// A power-up button bound to PowerUps(index), its charge on its first child.
std::string PowerButton(const std::string& name, int index, float charge) {
    // The index serves twice, as the click argument and for the place on the canvas: -300 + 200 *
    // index gives x = -300, -100, 100 and 300. At 150 wide the buttons stay 50 apart, so a press
    // lands on one of them. The charge image lies over its button and has raycastTarget off, so
    // that it does not take the press.
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
         {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(-300 + 200 * index) +
           R"(, -250], "sizeDelta": [150, 80]}, {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "/Manager", "component": "GameManager_Mine", "operation": "PowerUps", "arg": )" +
           std::to_string(index) + R"(}]}],
       "children": [{"name": "Charge", "layer": "UI", "components": [{"type": "RectTransform"},
         {"type": "Image", "fillMethod": "Radial360", "fillAmount": )" + std::to_string(charge) + R"(, "raycastTarget": false}]}]})";
}

// The parts of the scene that a test may vary. The defaults give four listed buttons, full charges
// and an alligator.
struct PowerScene {
    // Pasted unquoted into PowerUpsbtn, so it must be a JSON array. The four button objects are
    // created whatever it says; a shorter list just keeps the manager from knowing them.
    std::string buttons = R"(["/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost", "/Canvas/PowerUps/Invisible", "/Canvas/PowerUps/Power"])";
    float charge = 1;
    // Decides which clip the speed-up quickens: "run" for an alligator, "walk" for another animal.
    bool isAlligator = true;
};

std::string PowerSceneJson(const PowerScene& s = {}) {
    // Seen() and the time steps of the tests repeat the numbers in here: damage 10, speeds 4 and
    // 6, scareDist 12, and durations of 10, 7 and 5 s. Change them together. The power attack's 3
    // s have no entry in this scene.
    return R"({"objects": [
  {"name": "Manager", "components": [{"type": "GameManager_Mine", "Playerlist": ["/Gator"], "ParticleEffect": "/Burst",
     "PowerUpsbtn": )" + s.buttons + R"(, "InvisibleMat": {"asset": "Unlit"},
     "invisibilityTime": 5, "SpeedupTime": 10, "BoostAttackTime": 7,
     "modes": [{"name": "Story", "AllLevels": [{"name": "One", "MissionStatement": "Eat him",
       "All": [{"type": "Kill", "AsociatedObjects": [{"AObject": "/Target"}]}]}]}]}]},
  {"name": "Burst", "active": false},
  {"name": "Target", "active": false},
  {"name": "Gator", "tag": "Player", "active": false, "components": [
     {"type": "DamageGiver", "Damage": 10}, {"type": "AlligatorController", "isAlligator": )" + std::string(s.isAlligator ? "true" : "false") + R"(, "moveSpeed": 4, "runSpeed": 6},
     {"type": "SphereCollider", "enabled": false, "isTrigger": true, "radius": 3},
     {"type": "HunterHandler", "enabled": false, "scareDist": 12}],
   "children": [{"name": "Model", "components": [{"type": "SkinnedMeshRenderer", "materials": [{"asset": "Default-Material"}]},
     {"type": "Animation", "playAutomatically": false, "clips": [{"asset": "alligator/walk"}, {"asset": "alligator/run"}]}]}]},
  {"name": "Hud", "components": [{"type": "UiManager", "Timer": "/Canvas/PowerTimer", "Allpowerups": "/Canvas/PowerUps",
     "PausePannel": "/Canvas/PausePanel", "TutorialText": "/Canvas/MissionPanel/TutorialText"}]},
  {"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "scaleMode": "ScaleWithScreenSize"},
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
   "children": [
     {"name": "PowerUps", "layer": "UI", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
      "children": [)" + PowerButton("Speed", 0, s.charge) + ", " + PowerButton("Boost", 1, s.charge) + ", " +
           PowerButton("Invisible", 2, s.charge) + ", " + PowerButton("Power", 3, s.charge) + R"(]},
     {"name": "PowerTimer", "layer": "UI", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "TimerCount"}]},
     )" + ButtonTo("PauseBtn", 500, 300, "/Hud", "UiManager", "PauseButton") + ", " +
           Panel("PausePanel", false, ButtonTo("Resume", 0, 0, "/Hud", "UiManager", "ResumeButton")) + ", " +
           Panel("MissionPanel", true,
                 TextObject("TutorialText") + ", " + ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseAllTutorials")) +
           "]}]}";
}

class PowerUpsTest : public GameTest {
protected:
    // Leaves the level in play with the HUD up. The animal and the PowerUps panel are inactive in
    // the JSON, and closing the mission panel is what starts play, so pressing a power-up before
    // that would find nothing to work on.
    void Load(const PowerScene& s = {}) {
        LoadScene(PowerSceneJson(s));
        Frames(1);
        Press("/Canvas/MissionPanel/Close");
        Frames(1);
    }
    GameManager_Mine& Level() { return Get<GameManager_Mine>("/Manager"); }
    Button& ButtonOf(int i) { return Get<Button>(kButtons[i]); }
    float ChargeOf(int i) { return Get<Image>(std::string(kButtons[i]) + "/Charge").fillAmount(); }
    // Adds the interactable flags as 0 or 1. A locked button counts 0 whether it is still
    // refilling or locked by another power-up; ChargeOf tells the two apart.
    int Usable() {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += ButtonOf(i).interactable;
        return n;
    }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    float RunClipSpeed() { return Get<Animation>("/Gator/Model")["run"].speed; }

    // What power-up `button` does to the animal, and its flag: all of it, none of it, or a mix.
    enum Look { kAsBefore, kChanged, kMixed };
    // Gathers one yes or no for the manager's flag and for each effect of the power-up, then asks
    // whether they agree. "Not the changed value" is weaker than "the old value", so with the flag
    // off the numbers and the material are also compared with the scene's. A runSpeed left at 7
    // would otherwise pass as kAsBefore, as it is not 8; here it gives kMixed.
    Look Seen(int button) {
        const GameManager_Mine& gm = Level();
        const GameObject& gator = Object("/Gator");
        // True when the whole list equals `on`, so one helper serves both the "everything changed"
        // and the "nothing changed" question.
        const auto all = [](bool on, const std::vector<bool>& parts) {
            for (bool p : parts)
                if (p != on) return false;
            return true;
        };
        std::vector<bool> changed;
        switch (button) {
        case 0:
            // Both speeds go to 8 although they start at 6 and 4, so putting them back takes two
            // remembered values. The numbers have exact float forms, which makes == fit here.
            changed = {gm.isSpeedupActive, Gator().runSpeed == 8, Gator().moveSpeed == 8, RunClipSpeed() == 1.5f};
            if (!gm.isSpeedupActive && (Gator().runSpeed != 6 || Gator().moveSpeed != 4 || RunClipSpeed() != 1)) return kMixed;
            break;
        case 1: {
            const float damage = Get<DamageGiver>("/Gator").Damage;
            // The boost triples the damage, from 10 to 30, and touches nothing else that is looked
            // at here.
            changed = {gm.isboostAttack, damage == 30};
            if (!gm.isboostAttack && damage != 10) return kMixed;
            break;
        }
        case 2: {
            const std::string& material = Get<SkinnedMeshRenderer>("/Gator/Model").sharedMaterial()->name();
            const float scare = Get<HunterHandler>("/Gator").scareDist;
            // Invisibility and the power attack both show as the tag "Untagged", so the tag alone
            // does not tell which one runs. A tag that is neither "Untagged" nor "Player" would go
            // unnoticed here; the test checks for "Player" itself.
            changed = {gm.isInvisible, gator.tag() == "Untagged", material == "Unlit", scare == 0};
            if (!gm.isInvisible && (material != "Default-Material" || scare != 12)) return kMixed;
            break;
        }
        default:
            // These parts have two states apiece, so no second check against the old values is
            // needed as in the cases above.
            changed = {gm.isPowerAttack, gator.tag() == "Untagged", Get<SphereCollider>("/Gator").enabled()};
        }
        if (all(true, changed)) return kChanged;
        return all(false, changed) ? kAsBefore : kMixed;
    }
};

// Runs the four power-ups one by one, looking at the animal, the buttons, the charge and the
// countdown text right after the press and again on both sides of the end.
TEST_F(PowerUpsTest, EachPowerUpChangesTheAnimalForItsTimeAndPutsItBack) {
    struct Case {
        const char* name;
        int button;
        // The first three repeat SpeedupTime, BoostAttackTime and invisibilityTime of the scene.
        double seconds;
        const char* line;
        // Whether the HUD's PowerTimer text appears; it stays hidden for the power attack.
        bool countdown;
    };
    const Case table[] = {
        {"speed-up", 0, 10, "Speed up by 50%", true},
        {"boosted attack", 1, 7, "Attack power increased", true},
        {"invisibility", 2, 5, "Invisibility Activated", true},
        {"power attack", 3, 3, "Power Attack", false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Without a fresh start the button of the case before would still be refilling, and the
        // count of 4 below would come out as 3.
        Restart();
        Load();
        ASSERT_EQ(Usable(), 4);
        LogCapture log;
        ASSERT_TRUE(Press(kButtons[c.button]));  // the first step runs at once
        EXPECT_TRUE(log.HasLine(c.line));
        // The scene's own "Burst" is a template that stays inactive; the effect played is a copy
        // of it, which is why the clone's name is counted.
        EXPECT_EQ(CountNamed(engine(), "Burst(Clone)"), 1);
        EXPECT_EQ(Seen(c.button), kChanged);
        EXPECT_EQ(Usable(), 0) << "every button is locked while a power-up runs";
        EXPECT_EQ(ChargeOf(c.button), 0);
        EXPECT_EQ(Active("/Canvas/PowerTimer"), c.countdown);

        // The two steps bracket the end by 0.1 s: for the speed-up they look at 9.9 s and at 10.1
        // s after the press.
        Step(c.seconds - 0.1);
        EXPECT_EQ(Seen(c.button), kChanged) << "still running just before its time is up";
        Step(0.2);
        EXPECT_EQ(Seen(c.button), kAsBefore);
        EXPECT_EQ(Object("/Gator").tag(), "Player");
        EXPECT_FALSE(Active("/Canvas/PowerTimer"));
        // The end of a power-up unlocks the three buttons that are still full. The used one was
        // emptied by the press and stays locked until its charge is back.
        EXPECT_EQ(Usable(), 3);
        EXPECT_FALSE(ButtonOf(c.button).interactable) << "the used one refills first";
    }
}

// With isAlligator false the speed-up works on the walk clip and leaves the run clip at speed 1.
// Stepping 10.1 s goes just past SpeedupTime, after which clip and runSpeed must be back.
TEST_F(PowerUpsTest, TheSpeedUpQuickensTheWalkOfAnimalsThatAreNoAlligator) {
    PowerScene s;
    s.isAlligator = false;
    Load(s);
    Animation& clips = Get<Animation>("/Gator/Model");
    ASSERT_TRUE(Press(kButtons[0]));
    EXPECT_EQ(clips["walk"].speed, 1.5f);
    EXPECT_EQ(clips["run"].speed, 1);
    Step(10.1);
    EXPECT_EQ(clips["walk"].speed, 1);
    EXPECT_EQ(Gator().runSpeed, 6);
}

// The refill takes 20 s of game time and starts when the power-up ends, not when its button is
// pressed. For invisibility that means 5 + 20 = 25 s after the press, plus whatever time the game
// was paused.
TEST_F(PowerUpsTest, AButtonIsUsableTwentyGameSecondsAfterItsPowerUpEndsNotCountingPause) {
    Load();
    ASSERT_TRUE(Press(kButtons[2]));  // invisibility, 5 s
    Step(5.1);
    ASSERT_FALSE(Level().isInvisible);
    Step(15);  // 20 s after the press: not yet
    EXPECT_FALSE(ButtonOf(2).interactable);
    // The power-up ended about 15.1 s ago, and 15.1 / 20 = 0.755, which is within the tolerance.
    EXPECT_NEAR(ChargeOf(2), 0.75f, 0.01f);

    ASSERT_TRUE(Press("/Canvas/PauseBtn"));
    // Longer than a whole refill, so a charge that ran on real time would be full by now.
    Step(30);
    EXPECT_NEAR(ChargeOf(2), 0.75f, 0.01f) << "nothing refills while the game stands still";
    EXPECT_FALSE(ButtonOf(2).interactable);
    ASSERT_TRUE(Press("/Canvas/PausePanel/Resume"));

    // 15.1 + 4.8 = 19.9 s of refill, just short of 20; the next step makes it 20.2.
    Step(4.8);
    EXPECT_FALSE(ButtonOf(2).interactable);
    Step(0.3);
    EXPECT_TRUE(ButtonOf(2).interactable);
    // Compared exactly, because TurnButtons leaves a button locked whose charge is not full; a sum
    // that stopped a hair below 1 would keep it locked.
    EXPECT_EQ(ChargeOf(2), 1) << "a full charge is exactly 1";
    EXPECT_TRUE(Press(kButtons[2]));
}

// The pause of 10 s is longer than the 4 s the boost has left, so a timer that ignored it would
// have ended. Play time is 3 + 3.9 = 6.9 s at the first look after resuming and 7.1 s at the
// second.
TEST_F(PowerUpsTest, APausedPowerUpWaitsWithTheGame) {
    Load();
    ASSERT_TRUE(Press(kButtons[1]));  // boosted attack, 7 s
    Step(3);
    ASSERT_TRUE(Press("/Canvas/PauseBtn"));
    Step(10);
    EXPECT_TRUE(Level().isboostAttack);
    ASSERT_TRUE(Press("/Canvas/PausePanel/Resume"));
    Step(3.9);
    EXPECT_TRUE(Level().isboostAttack);
    Step(0.2);
    EXPECT_FALSE(Level().isboostAttack);
    EXPECT_EQ(Get<DamageGiver>("/Gator").Damage, 10);
}

// Two timers overlap: the refill of button 3 is due at 23 s, while the speed-up holds the buttons
// locked from 15 s to 25 s. The looks at 22.9 s and 23.1 s show that a finished refill unlocks its
// own button in spite of that lock.
TEST_F(PowerUpsTest, AButtonThatFillsDuringAnotherPowerUpWaitsForNoOne) {
    Load();
    ASSERT_TRUE(Press(kButtons[3]));  // power attack, 3 s; refilled 20 s later, at 23 s
    Step(15);
    ASSERT_TRUE(Press(kButtons[0]));  // speed-up, 10 s, until 25 s
    Step(7.9);
    EXPECT_FALSE(ButtonOf(3).interactable);
    Step(0.2);
    ASSERT_TRUE(Level().isSpeedupActive);
    EXPECT_TRUE(ButtonOf(3).interactable) << "full again 20 s after its power-up ended";
    // Button 1 is full and was never pressed, yet it stays locked: the running speed-up locked it,
    // and no refill of its own comes to free it.
    EXPECT_FALSE(ButtonOf(1).interactable);
}

TEST_F(PowerUpsTest, AnUnknownPowerUpOnlyPlaysTheEffectAndUnlocksEveryFullButtonNext) {
    Load();
    // Locked beforehand, so that an unlocking by the unknown power-up would show up in the count
    // below.
    Level().TurnButtons(false);
    LogCapture log;
    Level().PowerUps(5);
    // Outlasts the longest power-up, the speed-up with 10 s.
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
    s.buttons = R"(["/Canvas/PowerUps/Speed", "/Canvas/PowerUps/Boost"])";
    s.charge = 0.5f;
    Load(s);
    LogCapture log;
    // Called directly, since the half-full buttons are locked and the list ends at index 1. Number
    // 3 is a real power-up, so it runs and ends as usual; just its button is missing.
    Level().PowerUps(3);
    Step(3.1);
    EXPECT_FALSE(Level().isPowerAttack);
    EXPECT_EQ(Object("/Gator").tag(), "Player");
    // Time for a refill that keeps looking for the missing button to repeat the line frame after
    // frame.
    Step(1);
    EXPECT_EQ(log.Count("PowerUpsbtn has no button 3"), 2)
        << "once when it is emptied, once when its refill would start; not every frame";
    EXPECT_FALSE(ButtonOf(0).interactable);
    EXPECT_FALSE(ButtonOf(1).interactable);
    // About 4.1 s have passed, in which a refill at 1/20 per second would have added 0.2.
    EXPECT_NEAR(ChargeOf(0), 0.5f, 1e-4f) << "a button not used does not refill";
}

TEST_F(PowerUpsTest, TheAnimalsHunterHandlerIsEnabledWhenItIsCreated) {
    Load();
    // The scene creates the component disabled, so finding it on means that it was switched on by
    // the time play began.
    EXPECT_TRUE(Get<HunterHandler>("/Gator").enabled());
}

}  // namespace
}  // namespace sj::test
