/*
 * Covers the requests a game makes of its surroundings, and whether a run can be repeated.
 * Addresses are checked before they are opened, log text is escaped on its way to stderr, and the
 * Application and Screen calls end up at the host given to the engine. The last test runs the same
 * small simulation twice and compares the results bit by bit.
 */
#include <cstring>

#include "platform/core/random.h"
#include "tests/platform/core/core_fixture.h"
#include "tests/support/recording_host.h"

namespace sj::test {
namespace {

TEST(WebAddresses, OnlyPlainHttpAndHttpsPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://a.com/x y", false},
        {"https://a.com/\n--new-window", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.ok) << c.url;
}

TEST(WebAddresses, ARefusalSaysTheRealReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://a.com/x y", "it has a space in it"},
        {"https://a.com/\x1b[31m", "it has a control character in it"},
        {"https://", "it names no host"},
        {"ftp://a.com", "only http and https addresses are opened"},
    };
    // rfind with position 0 gives 0 only if the text begins with the reason, so more words may
    // follow it.
    for (const auto& [url, why] : cases) EXPECT_EQ(WebAddressProblem(url).rfind(why, 0), 0u) << url;
}

TEST(LogLines, ControlCharactersFromOutsideAreShownNotObeyed) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal: as a plain C string it would end at the embedded NUL.
    const std::string line = "name \x1b[31mred\x1b[0m, a \0 NUL and\na second line\r"s;
    LogCapture capture;
    testing::internal::CaptureStderr();
    Log::Info(line);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "name \\u001b[31mred\\u001b[0m, a \\u0000 NUL and\n  a second line\\u000d\n");
    EXPECT_EQ(capture.Lines()[0], line);  // captures keep the text as it was
    // Unlike the log line above, EscapeForLog turns the line break into an escape as well.
    EXPECT_EQ(EscapeForLog("a\nb\tc\x7f"), "a\\u000ab\\u0009c\\u007f");
}

TEST(App, RequestsGoThroughTheHost) {
    auto host = std::make_unique<RecordingHost>();
    // Taken before the move: the engine then owns the host, but the object stays where it is, so
    // the reference holds as long as the engine does.
    RecordingHost& h = *host;
    Engine engine({.seed = 1, .host = std::move(host)});
    LogCapture log;
    Application::OpenURL("https://example.com");
    Application::OpenURL("file:///etc/passwd");
    Application::SetTargetFrameRate(60);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    Application::Quit();
    // The file address was refused before it reached the host, so just one is recorded.
    EXPECT_EQ(h.urls, std::vector<std::string>{"https://example.com"});
    EXPECT_TRUE(log.Contains("Refused to open"));
    EXPECT_EQ(h.targetFrameRate, 60);
    EXPECT_EQ(h.sleepTimeout, Screen::NeverSleep);
    EXPECT_EQ(h.quits, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(App, HeadlessOpenOnlyLogs) {
    Engine engine;
    LogCapture log;
    Application::OpenURL("https://example.com/p");
    EXPECT_TRUE(log.HasLine("Open URL: https://example.com/p"));
}

// The same seed and frame times give the same run, to the bit.
TEST(Determinism, SameSeedSameRun) {
    auto run = [] {
        Engine engine({.seed = 99});
        struct Walker : Behaviour {
            void Update() override {
                // The walkers share one random sequence, so a change in the order of updates would
                // also change where each of them ends up.
                transform().Translate(Random::insideUnitSphere() * Time::deltaTime());
                transform().Rotate({0, Random::Range(-5.0f, 5.0f), 0});
            }
        };
        std::vector<Transform*> ts;
        for (int i = 0; i < 20; ++i) ts.push_back(&GameObject::Create().AddComponent<Walker>().transform());
        engine.RunFrames(200, 1.0 / 60);
        std::vector<float> out;
        for (Transform* t : ts) {
            const Vector3 p = t->position();
            // Copied out as plain numbers because the engine and its transforms end with this
            // call. 20 walkers with 4 values each give 80 floats.
            out.insert(out.end(), {p.x, p.y, p.z, t->rotation().y});
        }
        return out;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    // The sizes are checked first so that memcmp stays within both buffers.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

}  // namespace
}  // namespace sj::test
