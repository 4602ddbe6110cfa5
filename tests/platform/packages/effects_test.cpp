/*
 * Tests effects that run over several frames: screen fades, typed-out text and a camera's depth of
 * field. Each test starts an effect, steps whole frames and compares the image, text or camera
 * state at known moments. The expected values rest on frames of an eighth of a second. Some tests
 * set the time scale to 0 to show that fades and typing run on real time, and put it back to 1 at
 * the end.
 */
#include "packages_fixture.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace sj::test {
namespace {

class ScreenFadeTest : public PackagesTest {
protected:
    ScreenFadeTest() {
        GameObject& o = Element("Splash", 0, 0, 1280, 720);
        image = o.GetComponent<Image>();
        fade = &o.AddComponent<ScreenFade>();
        fade->image = image;
        // The listener counts how often the fade finishes, so the tests can tell one notice from a
        // repeated one.
        fade->onFinished.AddListener([this](const Arg&) { ++finished; });
    }
    Image* image = nullptr;
    ScreenFade* fade = nullptr;
    int finished = 0;
};

TEST_F(ScreenFadeTest, FadeInShowsTheColourAtOnceAndClearsInRealTime) {
    Time::SetTimeScale(0);  // a paused game still fades
    fade->FadeIn(Color(1, 0, 0, 0.8f), 1);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_TRUE(image->enabled());
    Frames(4);
    // Four of the eight frames in a second have passed, so the fade is half way. The image shows
    // that times the colour's own alpha: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(fade->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(image->color.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color.r, 1);
    Frames(4);
    EXPECT_EQ(fade->alpha(), 0);
    EXPECT_FALSE(fade->isFading());
    EXPECT_FALSE(image->enabled());  // clear: neither drawn nor in the pointer's way
    EXPECT_EQ(finished, 1);
    Frames(4);
    EXPECT_EQ(finished, 1);
    // The time scale is static and would otherwise still be 0 for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(ScreenFadeTest, FadeOutHoldsTheFullColour) {
    fade->color = Color::black();
    // Called by name, the operation takes just the length; the colour comes from the field set
    // above.
    ASSERT_TRUE(fade->CallOperation("FadeOut", 0.5f));
    EXPECT_EQ(image->color.a, 0);
    Frames(2);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
    // These ten frames run well past the half second. Unlike a fade in, the finished fade out
    // keeps its image enabled and covering the screen.
    Frames(10);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenFadeTest, LengthsThatAreNotPositiveJumpToTheEnd) {
    // No frame runs in this loop, so each call must finish by itself. Four lengths with two fades
    // each make the 8 notices counted below.
    for (const float bad : {0.0f, -2.0f, NAN, INFINITY}) {
        fade->FadeOut(Color::white(), bad);
        EXPECT_FLOAT_EQ(fade->alpha(), 1) << bad;
        fade->FadeIn(Color::white(), bad);
        EXPECT_EQ(fade->alpha(), 0) << bad;
    }
    EXPECT_EQ(finished, 8);
}

TEST_F(PackagesTest, ScreenFadeWithoutImageDrivesTheCameraOverlay) {
    Camera& cam = GameObject::Create("Camera").AddComponent<Camera>();
    ScreenFade& fade = GameObject::Create("Fader").AddComponent<ScreenFade>();
    // A quarter of a second is two frames, so the overlay is half clear after the first and fully
    // clear after the second.
    fade.FadeIn(Color::white(), 0.25f);
    EXPECT_FLOAT_EQ(cam.overlay.fade.a, 1);
    Frames(1);
    EXPECT_NEAR(cam.overlay.fade.a, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(cam.overlay.fade.a, 0);
    EXPECT_EQ(cam.overlay.tint.a, 0);  // the scene tint is someone else's
}

class TypewriterTest : public PackagesTest {
protected:
    TypewriterTest() {
        GameObject& o = Element("Mission", 0, 0, 400, 100);
        text = &o.AddComponent<Text>();
        writer = &o.AddComponent<Typewriter>();
        // At 8 letters a second, a frame of an eighth of a second types exactly one.
        writer->charactersPerSecond = 8;  // one letter a frame
        writer->onDone.AddListener([this](const Arg&) { ++done; });
    }
    Text* text = nullptr;
    Typewriter* writer = nullptr;
    int done = 0;
};

TEST_F(TypewriterTest, TypesLetterByLetterAfterTheDelay) {
    text->text = "old";
    // The old text goes at once, before the delay. The delay of 0.25 s takes two frames, so the
    // first letter shows on the third.
    writer->Type("Hunt", 0.25f);
    EXPECT_EQ(text->text, "");
    std::vector<std::string> seen;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "H", "Hu", "Hun", "Hunt", "Hunt"}));
    EXPECT_TRUE(writer->isDone());
    EXPECT_EQ(done, 1);
}

TEST_F(TypewriterTest, NeverSplitsACharacterAndRunsWhilePaused) {
    Time::SetTimeScale(0);
    // In UTF-8 these characters take 2, 3 and 1 bytes. Stepping by bytes would show broken text on
    // the way, so each frame must add a whole character.
    writer->Type("é€x");
    Frames(1);
    EXPECT_EQ(text->text, "é");
    Frames(1);
    EXPECT_EQ(text->text, "é€");
    Frames(1);
    EXPECT_EQ(text->text, "é€x");
    Time::SetTimeScale(1);
}

TEST_F(TypewriterTest, SkipClearAndRetype) {
    ASSERT_TRUE(writer->CallOperation("Type", std::string("Eat three swimmers")));
    Frames(2);
    EXPECT_EQ(text->text, "Ea");
    // Skip shows the rest at once and sends the done notice itself. The frames after it must not
    // send a second one.
    writer->Skip();
    EXPECT_EQ(text->text, "Eat three swimmers");
    EXPECT_EQ(done, 1);
    Frames(3);
    EXPECT_EQ(done, 1);

    writer->Type("Next", 1);
    writer->Clear();  // closing the panel mid-typing stops it for good
    // Twenty frames are 2.5 s, long past the 1 s delay, so text that was still pending would have
    // appeared by now.
    Frames(20);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(writer->isTyping());
    // Clearing is not finishing: the writer is neither typing nor done, and no notice is sent.
    EXPECT_FALSE(writer->isDone());
    EXPECT_EQ(done, 1);

    writer->charactersPerSecond = 0;  // no rate: all at once
    writer->Type("All");
    Frames(1);
    EXPECT_EQ(text->text, "All");
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

TEST_F(PackagesTest, DepthOfFieldEffectSwitchesAndFocusesItsCamera) {
    GameObject& o = GameObject::Create("Camera");
    Camera& cam = o.AddComponent<Camera>();
    DepthOfFieldEffect& dof = o.AddComponent<DepthOfFieldEffect>();
    // Adding the component switches the camera's effect on straight away, before any frame.
    EXPECT_TRUE(cam.depthOfField.enabled);
    // A plain field write reaches the camera only with the next frame, while the operation below
    // passes its value on at once.
    dof.focalDistance = 3;
    Frames(1);
    EXPECT_FLOAT_EQ(cam.depthOfField.focalDistance, 3);
    ASSERT_TRUE(dof.CallOperation("SetFocalDistance", 7.5f));
    EXPECT_FLOAT_EQ(cam.depthOfField.focalDistance, 7.5f);
    dof.SetFocalDistance(NAN);  // ignored
    // The component's field may hold 5; the limit shows in the value that reaches the camera,
    // which is 1.
    dof.maxBlur = 5;            // held to 0..1
    Frames(1);
    EXPECT_FLOAT_EQ(cam.depthOfField.focalDistance, 7.5f);
    EXPECT_FLOAT_EQ(cam.depthOfField.maxBlur, 1);
    dof.SetEnabled(false);
    EXPECT_FALSE(cam.depthOfField.enabled);
}

}  // namespace
}  // namespace sj::test
