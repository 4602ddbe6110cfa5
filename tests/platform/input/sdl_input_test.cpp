// The window layer's SDL events, translated without any window (SDL is never initialised).
#include <SDL.h>

#include "tests/platform/input/input_fixture.h"

namespace sj::test {
namespace {

using SdlEvents = InputTest;

// The event starts zeroed and gets only its type, key code and repeat flag, so these tests rest on
// no scancode, modifier or window id.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlEvents, KeysByNameAndRepeatsIgnored) {
    SDL_Event down = Key(SDL_KEYDOWN, SDLK_LSHIFT);
    EXPECT_TRUE(Input::HandleSdlEvent(&down));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    SDL_Event up = Key(SDL_KEYUP, SDLK_LSHIFT);
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_LSHIFT, 1);
    Input::HandleSdlEvent(&up);
    // This repeat comes after the release within the same frame. If it counted as a press, the key
    // would read as held again and the GetKey check below would fail.
    Input::HandleSdlEvent(&repeat);
    Frames(1);
    EXPECT_FALSE(Input::GetKey("left shift"));
    EXPECT_TRUE(Input::GetKeyUp("left shift"));
}

TEST_F(SdlEvents, MouseAndFingersLandOnScreenPixelsWithYUp) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 100;
    Input::HandleSdlEvent(&click);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids can be large and arbitrary, while the game sees small ones: this finger is
    // reported as 0.
    finger.tfinger.fingerId = 123456789;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Input::HandleSdlEvent(&finger);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100.5f, 619.5f, 0));  // pixel centres, 720 high
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Finger coordinates are fractions of the window with y down: 0.25 * 1280 = 320 across, and (1
    // - 0.25) * 720 = 540 up.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 540));

    // Copying the press keeps the finger id, which ties the release to the touch already under
    // way.
    SDL_Event lift = finger;
    lift.type = SDL_FINGERUP;
    Input::HandleSdlEvent(&lift);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// A point is moved to its pixel's centre, scaled by screen over window, then flipped in y. At
// twice the pixels, 100 gives 100.5 * 2 = 201 across and 1440 - 201 = 1239 up. A window of no size
// gives the origin instead of a division by zero.
TEST(HighDensity, WindowPointsLandOnTheDrawablesPixels) {
    struct Case {
        const char* what;
        Vector2 point, window, screen, expected;
    } cases[] = {
        {"same size", {100, 100}, {1280, 720}, {1280, 720}, {100.5f, 619.5f}},
        {"twice the pixels", {100, 100}, {1280, 720}, {2560, 1440}, {201, 1239}},
        {"one and a half", {0, 0}, {800, 600}, {1200, 900}, {0.75f, 899.25f}},
        {"the far corner", {1279, 719}, {1280, 720}, {2560, 1440}, {2559, 1}},
        {"a window of no size", {10, 10}, {0, 0}, {2560, 1440}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowToScreen(c.point, c.window, c.screen), c.expected) << c.what;
}

TEST_F(SdlEvents, FingersLandOnTheDrawablesPixelsWhateverItsDensity) {
    engine().screenWidth = 2560;  // a 1280x720 window on a 2x display
    engine().screenHeight = 1440;
    ASSERT_TRUE(Input::InjectFinger(PointerPhase::Down, 77, {0.25f, 0.25f}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 1080));
    ASSERT_TRUE(Input::InjectFinger(PointerPhase::Up, 77, {0.25f, 0.25f}));
    Frames(1);
}

TEST_F(SdlEvents, NonInputEventsAreLeftToTheWindow) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Input::HandleSdlEvent(&quit));
    EXPECT_FALSE(Input::HandleSdlEvent(nullptr));
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// With SDL's video up (a window's world), the input system drains SDL's queue itself and hands
// every event on to the window code.
TEST(SdlDrain, WindowedPollReadsSdlsQueueAndPassesEventsOn) {
    // SDL picks its video driver during initialisation, so this has to be set first.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    {
        // The inner scope destroys the engine and its input system before SDL's video is shut down
        // below.
        Engine engine;
        InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
        std::vector<Uint32> passedOn;
        input.SetSdlEventHandler([&](const void* e) { passedOn.push_back(static_cast<const SDL_Event*>(e)->type); });
        SDL_Event key = Key(SDL_KEYDOWN, SDLK_ESCAPE);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        engine.Frame(0.02);
        EXPECT_TRUE(Input::GetKeyDown("escape"));
        // Searched for rather than compared with a full list, since SDL may queue events of its
        // own.
        EXPECT_NE(std::find(passedOn.begin(), passedOn.end(), static_cast<Uint32>(SDL_QUIT)), passedOn.end());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace
}  // namespace sj::test
