#include "game/common/hunt_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A component that hears kills and writes down what it heard.
struct Ear : Behaviour {
    std::vector<std::string>* heard = nullptr;
    std::string name;
    HuntEars ears;
    void Hear(std::vector<std::string>& log, const std::string& n) {
        heard = &log;
        name = n;
        ears.Listen<KillCounted>(*this, [this](const KillCounted& e) {
            heard->push_back(name + " " + std::to_string(e.kills));
        });
    }
};

class HuntEventsTest : public GameTest {
protected:
    void SetUp() override { LoadScene(R"({ "objects": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] })"); }
    Ear& EarOn(const std::string& path, const std::string& name) {
        Ear& ear = Object(path).AddComponent<Ear>();
        ear.Hear(heard, name);
        return ear;
    }
    std::vector<std::string> heard;
};

TEST_F(HuntEventsTest, ListenersHearAtOnceInTheOrderTheyBeganListening) {
    EarOn("/B", "b");
    EarOn("/A", "a");
    Publish(KillCounted{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"b 1", "a 1"}));
    Publish(LevelWon{});  // another event: nobody listens, nothing happens
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(HuntEventsTest, AListenerHearsUntilItsRemoval) {
    EarOn("/A", "a");
    EarOn("/B", "b");
    sj::Destroy(Object("/A"));  // removed at the end of the frame
    Publish(KillCounted{1});
    Frames(1);
    Publish(KillCounted{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1", "b 1", "b 2"}));
}

TEST_F(HuntEventsTest, AListenerMayStopOthersOrStartNewOnesWhileItHears) {
    Ear* b = nullptr;
    HuntEars mine;
    mine.Listen<KillCounted>(Object("/A"), [&](const KillCounted&) {
        heard.push_back("a");
        b->ears.StopListening();  // b stops before its turn
        EarOn("/C", "c");         // c starts: it hears the next event, not this one
    });
    b = &EarOn("/B", "b");
    Publish(KillCounted{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

TEST_F(HuntEventsTest, ListenersEndWithTheirEarsAndWithANewRun) {
    {
        HuntEars ears;
        ears.Listen<KillCounted>(Object("/A"), [&](const KillCounted&) { heard.push_back("scoped"); });
        Publish(KillCounted{1});
    }
    Publish(KillCounted{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"scoped"}));

    HuntEars kept;
    kept.Listen<KillCounted>(Object("/A"), [&](const KillCounted&) { heard.push_back("kept"); });
    ClassWideBase::ResetAll();  // what a new run (or test) does
    Publish(KillCounted{3});
    EXPECT_EQ(heard.size(), 1u);
}  // `kept` ends after the reset: dropping what is no longer there is harmless

TEST_F(HuntEventsTest, ASceneLoadLeavesNoListenerOfTheOldScene) {
    EarOn("/A", "a");
    LoadScene(R"({ "objects": [ { "name": "Other" } ] })");
    Publish(KillCounted{1});  // the old scene's ear is gone with its component
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sj::test
