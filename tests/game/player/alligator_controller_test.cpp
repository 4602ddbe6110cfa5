#include "game/player/alligator_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/level/game_manager_mine.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/player/player_scene.h"

namespace sj::test {
namespace {

// Degrees about the up axis from +z, positive towards +x (clockwise seen from above).
float Yaw(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
}

class AlligatorControllerTest : public GameTest {
protected:
    // The animal, a main camera rig and a level manager that only carries references.
    void Load(const AnimalSetup& a = {}) {
        LoadScene(PlayScene(a, {ObjectJson("Camera").At(0, 8, -6),
                                ObjectJson("Level").With(ComponentJson("GameManager_Mine").Set("enabled", false)
                                                             .Set("Player", "/Gator").Set("MainCamera", "/Camera"))}));
        Frames(1);
    }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    Animation& Clips() { return Get<Animation>("/Gator/Model"); }
    AudioSource& Sound() { return Get<AudioSource>("/Gator"); }
    Transform& Body() { return Object("/Gator").transform(); }
};

TEST_F(AlligatorControllerTest, StartsIdleAndSilentAsTheLiveInstance) {
    Load();
    EXPECT_EQ(AlligatorController::instance.get().get(), &Gator());
    EXPECT_EQ(Gator().LegacyAnim.get(), &Clips());  // found on the model child
    EXPECT_EQ(Gator().AS.get(), &Sound());
    EXPECT_FALSE(Gator().SFX);
    Step(0.4);
    EXPECT_EQ(Showing(Clips()), "idle");
}

// One second of steady joystick: how far the animal goes, how far it turns, what it shows.
struct Drive {
    const char* name;
    bool water, alligator;
    float vertical, horizontal, mouseX;
    bool shift;           // the input manager's own "run" (left shift)
    float distance;       // units in the second
    float turn;           // degrees in the second
    const char* clip;
};

TEST_F(AlligatorControllerTest, JoystickDrivesSpeedTurnAndClip) {
    const Drive table[] = {
        {"walk on land", false, true, 0.5f, 0, 0, false, 4, 0, "walk"},
        {"exactly 0.8 runs", false, true, 0.8f, 0, 0, false, 8, 0, "run"},
        {"run steering with the touch axis", false, true, 1, 0, 1, false, 8, 60, "run"},
        {"swim: no run speed in water", true, true, 1, 0, 0, false, 4, 0, "swim"},
        {"small deflection does not turn", false, true, 0, -0.5f, 0, false, 0, 0, "idle"},
        {"turn left while walking", false, true, 0.5f, -0.9f, 0, false, 4, -108, "walk"},
        // The idle step comes after the turn steps: turning on the spot shows the idle clip.
        {"turn left on the spot", false, true, 0, -0.9f, 0, false, 0, -108, "idle"},
        {"turn right on the spot in water", true, true, 0, 1, 0, false, 0, 120, "swim_idle"},
        {"idle in water", true, true, 0, 0, 0, false, 0, 0, "swim_idle"},
        {"other animals idle in water", true, false, 0, 0, 0, false, 0, 0, "idle"},
        {"shift runs in water too", true, true, 0, 0, 0, true, 8, 0, "swim_idle"},
        {"shift wins over the walk", false, true, 0.5f, 0, 0, true, 8, 0, "walk"},
    };
    for (const Drive& d : table) {
        SCOPED_TRACE(d.name);
        Restart();
        AnimalSetup setup;
        setup.isAlligator = d.alligator;
        Load(setup);
        Gator().inWater = d.water;
        const Vector3 start = Body().position();
        const float yaw = Yaw(Body()), cameraYaw = Yaw(Object("/Camera").transform());
        Axis("Vertical", d.vertical);
        Axis("Horizontal", d.horizontal);
        Axis("Mouse X", d.mouseX);
        if (d.shift) Input::InjectKey("left shift", true);
        Step(1);
        // Turning while moving bends the path into an arc: the chord of its length.
        const float half = std::fabs(d.turn) * 0.5f / 57.2957795f;
        const float chord = half > 0 ? d.distance * std::sin(half) / half : d.distance;
        EXPECT_NEAR((Body().position() - start).magnitude(), chord, 0.05f);
        EXPECT_NEAR(Yaw(Body()) - yaw, d.turn, 1.5f);
        EXPECT_FLOAT_EQ(Body().position().y, 4.3f);
        EXPECT_EQ(Showing(Clips()), d.clip);
        // Only running turns the camera with the animal.
        EXPECT_NEAR(Yaw(Object("/Camera").transform()) - cameraYaw, d.vertical > 0.8f ? d.turn : 0, 1.5f);
    }
}

TEST_F(AlligatorControllerTest, KeyAPressedOpensTheTurnButTheAngleComesFromTheJoystick) {
    Load();
    Step(0.4);
    const float yaw = Yaw(Body());
    Input::InjectKey("a", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Yaw(Body()), yaw);
    Step(0.4);  // the walk clip, faded in by that one frame's request and held by nothing else
    EXPECT_NE(Showing(Clips()), "walk");
    Input::InjectKey("a", false);
    Axis("Horizontal", -0.5f);  // below the turn threshold: only the key opens the step
    Input::InjectKey("d", true);
    Frames(1);
    EXPECT_NEAR(Yaw(Body()) - yaw, -0.5f * 0.02f * 120, 0.01f);
}

TEST_F(AlligatorControllerTest, WhileEatingTheJoystickDoesNothingButTheHeightIsPinned) {
    Load();
    Gator().StoptheWalk();
    const Vector3 start = Body().position();
    Axis("Vertical", 1);
    Axis("Horizontal", 1);
    Body().SetPosition({start.x, 9, start.z});
    Step(1);
    EXPECT_EQ(Body().position(), start);
    EXPECT_EQ(Showing(Clips()), "Eat");
    Gator().StartTheWalk();
    Step(0.5);
    EXPECT_GT(Body().position().z - start.z, 1);
}

TEST_F(AlligatorControllerTest, MovementSoundsNeedArmingAndSwimmingSprays) {
    Load();
    Axis("Vertical", 0.5f);
    Step(0.2);
    EXPECT_FALSE(Sound().isPlaying());  // not armed at the start
    Axis("Vertical", 0);
    Frames(1);
    Gator().SFX = true;  // as the beach trigger arms it
    Axis("Vertical", 0.5f);
    Frames(2);
    EXPECT_TRUE(Gator().ismove);
    EXPECT_EQ(Sound().clip.get(), Gator().walkclip.get());
    EXPECT_TRUE(Sound().loop && Sound().isPlaying());
    EXPECT_FALSE(Gator().SFX);
    Axis("Vertical", 0);
    Frames(1);
    EXPECT_FALSE(Sound().isPlaying());
    EXPECT_TRUE(Gator().SFX);  // stopping arms the next one

    Gator().inWater = true;
    Axis("Vertical", 0.5f);
    Frames(2);
    EXPECT_TRUE(Gator().isswim);
    EXPECT_EQ(Sound().clip.get(), Gator().SwimingClip.get());
    EXPECT_TRUE(Active("/Gator/Spray"));
    Axis("Vertical", 0);
    Frames(1);
    EXPECT_FALSE(Active("/Gator/Spray"));
    EXPECT_FALSE(Sound().isPlaying());
    Gator().inWater = false;
    Axis("Vertical", 0.5f);
    Gator().SFX = false;
    Frames(1);
    EXPECT_FALSE(Active("/Gator/Spray"));
}

TEST_F(AlligatorControllerTest, ABiteLoopsTheAttackSoundForHalfASecondAndSilencesLater) {
    Load();
    Gator().AttCK();
    Frames(1);
    EXPECT_EQ(Sound().clip.get(), Gator().Attackclip.get());
    EXPECT_TRUE(Sound().loop && Sound().isPlaying());
    Step(0.4);
    EXPECT_TRUE(Gator().isAttack);
    EXPECT_EQ(Showing(Clips()), "Attack");
    Step(0.16);
    EXPECT_FALSE(Gator().isAttack);
    // A walking sound started in between is cut by the bite's last silencing call.
    Gator().SFX = true;
    Axis("Vertical", 0.5f);
    Step(1);
    EXPECT_EQ(Sound().clip.get(), Gator().walkclip.get());
    Step(2);  // 3.56 s after the bite began
    EXPECT_FALSE(Sound().isPlaying());
    EXPECT_EQ(Sound().clip.get(), nullptr);
}

TEST_F(AlligatorControllerTest, EatingLoopShowsEatOnTheAlligatorAndAttackOnOthers) {
    for (const bool alligator : {true, false}) {
        SCOPED_TRACE(alligator ? "alligator" : "other");
        Restart();
        AnimalSetup setup;
        setup.isAlligator = alligator;
        Load(setup);
        Gator().AttackbeforeEat = true;
        Step(0.4);
        EXPECT_EQ(Showing(Clips()), alligator ? "Eat" : "Attack");
    }
}

TEST_F(AlligatorControllerTest, DeadAnimalIgnoresTheJoystickUntilEnabledAgain) {
    Load();
    Gator().isAttack = Gator().AttackbeforeEat = true;
    Gator().Dead();
    EXPECT_TRUE(Gator().isDead);
    EXPECT_FALSE(Gator().isAttack || Gator().AttackbeforeEat);
    EXPECT_FALSE(Gator().enabled());
    EXPECT_TRUE(Sound().isPlaying());  // the growl
    const Vector3 start = Body().position();
    Axis("Vertical", 1);
    Step(1);
    EXPECT_EQ(Body().position(), start);
    EXPECT_EQ(Showing(Clips()), "Death");
    Gator().SetEnabled(true);  // what the revive does
    Step(0.5);
    EXPECT_GT(Body().position().z - start.z, 2);
}

// They play out, then the animal idles; the stick moves the animal meanwhile but keeps the clip;
// a death cuts them short and is not faded to idle when their time is up.
TEST_F(AlligatorControllerTest, KickAndGettingUpPlayOutOverStandingStill) {
    struct Case {
        void (AlligatorController::*op)();
        const char* clip;
        double lasts;
    };
    for (const Case c : {Case{&AlligatorController::Kick, "Kick", 1}, Case{&AlligatorController::_downstate, "Up", 2.7}}) {
        SCOPED_TRACE(c.clip);
        Restart();
        Load();
        (Gator().*c.op)();
        Step(c.lasts - 0.1);
        EXPECT_EQ(Showing(Clips()), c.clip);
        Step(0.1 + 0.36);
        EXPECT_EQ(Showing(Clips()), "idle");

        const Vector3 start = Body().position();
        (Gator().*c.op)();
        Axis("Vertical", 0.5f);
        Step(0.5);
        EXPECT_EQ(Showing(Clips()), c.clip);
        EXPECT_GT((Body().position() - start).magnitude(), 1);
        Step(c.lasts);
        EXPECT_EQ(Showing(Clips()), "walk");
        Axis("Vertical", 0);

        (Gator().*c.op)();
        Gator().Dead();
        Step(c.lasts + 0.36);
        EXPECT_EQ(Showing(Clips()), "Death");
    }
}

}  // namespace
}  // namespace sj::test
