/*
 * Drives one small behaviour frame by frame to check when its routines and delayed calls run and
 * what ends them. Its operations append to a static log, mostly with the frame number, and the
 * tests start them by registered name or by member pointer. A frame is 0.02 s and the count starts
 * at 0, so delays translate into frame numbers: 0.1 s counted from frame 1 ends in frame 6. The
 * log outlives the behaviour, so it can still be read through TimedLog() after a test destroys the
 * object.
 */
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

// A behaviour with routines and delayed calls reachable by name.
std::vector<std::string>& TimedLog() {
    static std::vector<std::string> log;
    return log;
}

class Timed : public Behaviour {
public:
    std::vector<std::string>& log = TimedLog();  // outlives the behaviour
    int ticks = 0;
    Routine Steps() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await Wait(0.1);
        log.push_back("waited@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // Not registered below: Parent awaits it directly, which needs no name, and a later test
    // relies on its being refused by StartRoutine.
    Routine Child() {
        log.push_back("child");
        co_await Wait(0.04);
        log.push_back("child done");
    }
    Routine Parent() {
        co_await Child();
        log.push_back("parent resumed@" + std::to_string(Time::frameCount()));
    }
    Routine StopsItself() {
        log.push_back("before");
        // Called while this very coroutine is executing. A coroutine may only be destroyed while
        // suspended, so the stop has to take effect without freeing the running frame.
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("after");  // never
    }
    void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
    void Vanish() {
        log.push_back("vanish");
        Destroy(gameObject());
    }
};

// Initialised before main, so the names are known by the time a test runs.
const bool registered = RegisterComponent<Timed>("Timed", [](auto& t) {
    t.Op("Steps", &Timed::Steps);
    t.Op("Forever", &Timed::Forever);
    t.Op("Parent", &Timed::Parent);
    t.Op("StopsItself", &Timed::StopsItself);
    t.Op("Ping", &Timed::Ping);
    t.Op("Vanish", &Timed::Vanish);
});

class Routines : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The log is static and would otherwise carry lines over from the previous test.
        TimedLog().clear();
    }
    // Made while the fixture is constructed, ahead of SetUp. The reference dangles once a test has
    // destroyed the object and a frame has removed it.
    Timed& timed = GameObject::Create("t").AddComponent<Timed>();
};

using ::testing::ElementsAre;

TEST_F(Routines, WaitsCountGameFramesAndTheEndOfFrame) {
    Frames(1);
    timed.StartRoutine("Steps");  // runs at once up to its first wait
    EXPECT_THAT(timed.log, ElementsAre("begin@1"));
    Frames(4);
    EXPECT_EQ(timed.log.size(), 1u);
    Frames(1);  // 0.1 s after frame 1
    EXPECT_THAT(timed.log, ElementsAre("begin@1", "waited@6"));
    Frames(1);
    EXPECT_THAT(timed.log, ElementsAre("begin@1", "waited@6", "next@7", "end@7"));
}

TEST_F(Routines, AWaitStandsStillAtTimeScaleZero) {
    timed.StartRoutine("Steps");
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(timed.log.size(), 1u);
    Time::SetTimeScale(1);
    // Frame time stood at 0 for 100 frames, so the full 0.1 s is still to run: five frames of 0.02
    // s. "next" needs one more frame, hence two lines.
    Frames(5);
    EXPECT_EQ(timed.log.size(), 2u);
}

TEST_F(Routines, StopByNameAndStopAll) {
    timed.StartRoutine("Forever");
    timed.StartRoutine("Steps");
    Frames(2);
    timed.StopRoutine("Forever");
    const int ticks = timed.ticks;
    Frames(10);
    EXPECT_EQ(timed.ticks, ticks);
    EXPECT_EQ(timed.log.size(), 4u);  // Steps went on
    timed.StartRoutine("Forever");
    timed.StopAllRoutines();
    Frames(2);
    EXPECT_EQ(timed.ticks, ticks + 1);  // its first step ran at start
}

TEST_F(Routines, DeactivationStopsThemButDisablingDoesNot) {
    timed.StartRoutine("Forever");
    timed.SetEnabled(false);
    Frames(3);
    // One tick at the start and one in each of three frames.
    EXPECT_EQ(timed.ticks, 4);
    timed.gameObject().SetActive(false);
    // Reactivating doesn't bring the routine back; the count below stays at 4.
    timed.gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(timed.ticks, 4);
}

TEST_F(Routines, AnInactiveObjectCannotStartOne) {
    timed.gameObject().SetActive(false);
    LogCapture log;
    EXPECT_FALSE(timed.StartRoutine("Forever").IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_FALSE(timed.StartRoutine("NoSuch").IsRunning());
}

TEST_F(Routines, DestructionStopsThem) {
    RoutineHandle h = timed.StartRoutine("Forever");
    Destroy(timed.gameObject());
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, AnAwaitedChildRunsAtOnceAndResumesItsParent) {
    timed.StartRoutine("Parent");
    EXPECT_THAT(timed.log, ElementsAre("child"));
    Frames(2);
    // The child's 0.04 s end in frame 2, and the parent resumes in that same frame, not one later.
    EXPECT_THAT(timed.log, ElementsAre("child", "child done", "parent resumed@2"));
}

TEST_F(Routines, ARoutineMayStopItself) {
    timed.StartRoutine("StopsItself");
    Frames(3);
    EXPECT_THAT(timed.log, ElementsAre("before"));
}

using Invokes = Routines;

TEST_F(Invokes, DelayedAndRepeatingCalls) {
    timed.Invoke("Ping", 0.05f);
    EXPECT_TRUE(timed.IsInvoking("Ping"));
    Frames(3);  // 0.06 s
    EXPECT_THAT(timed.log, ElementsAre("ping@3"));
    EXPECT_FALSE(timed.IsInvoking());
    timed.log.clear();
    timed.InvokeRepeating("Ping", 0.0f, 0.04f);  // at 0.06 s, then every 0.04 s from then
    Frames(5);
    // Due times advance from the previous due time, not from the frame that ran the call: 0.06,
    // 0.10 and 0.14 s fall in frames 4, 5 and 7. Counting from the run would give 4, 6 and 8.
    EXPECT_THAT(timed.log, ElementsAre("ping@4", "ping@5", "ping@7"));
    timed.CancelInvoke("Ping");
    Frames(5);
    EXPECT_EQ(timed.log.size(), 3u);
}

TEST_F(Invokes, KeepRunningWhileInactiveAndEndWithDestruction) {
    timed.Invoke("Ping", 0.02f);
    timed.gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(timed.log.size(), 1u);
    timed.Invoke("Ping", 0.04f);
    Destroy(timed.gameObject());
    Frames(3);
    // Still the one line from before: the second call, due after two frames, went with the object.
    // timed is gone here, so the log is read directly.
    EXPECT_EQ(TimedLog().size(), 1u);
}

TEST_F(Invokes, ACallFallingDueWithItsObjectsRemovalRunsFirst) {
    Ref<GameObject> ref(&timed.gameObject());
    timed.Invoke("Ping", 0.04f);
    Destroy(timed.gameObject(), 0.04f);
    // Call and removal both fall due at 0.04 s, in frame 2.
    Frames(2);
    EXPECT_THAT(TimedLog(), ElementsAre("ping@2"));
    EXPECT_FALSE(ref);
}

TEST_F(Invokes, UnknownOperationsAreRefusedWithTheEnginesMessage) {
    LogCapture log;
    timed.Invoke("Nope", 1);
    EXPECT_TRUE(log.HasLine("Trying to Invoke method: Timed.Nope couldn't be called."));
    EXPECT_FALSE(timed.IsInvoking());
}

TEST_F(Invokes, NamedByTheirMemberTheyGoByTheRegisteredName) {
    timed.Invoke(&Timed::Ping, 0.02f);
    EXPECT_TRUE(timed.IsInvoking("Ping"));
    timed.StartRoutine(&Timed::Forever);
    Frames(2);
    EXPECT_THAT(timed.log, ElementsAre("ping@1"));
    const int ticks = timed.ticks;
    EXPECT_GT(ticks, 0);
    timed.StopRoutine(&Timed::Forever);
    Frames(2);
    EXPECT_EQ(timed.ticks, ticks);
    // A member that was never registered is refused like an unknown name.
    LogCapture log;
    EXPECT_FALSE(timed.StartRoutine(&Timed::Child).IsRunning());
    timed.Invoke(&Timed::Vanish, 1);  // registered: still there
    EXPECT_TRUE(timed.IsInvoking("Vanish"));
    EXPECT_TRUE(log.Contains("couldn't be started"));
}

TEST_F(Invokes, ACallThatDestroysItsObjectCancelsItsOwnRepeats) {
    timed.InvokeRepeating("Vanish", 0.02f, 0.02f);
    Frames(5);
    // Five frames would have room for repeats at 0.04 s and later, but only the first call is
    // logged.
    EXPECT_THAT(TimedLog(), ElementsAre("vanish"));
}

TEST_F(Invokes, TimeScaleZeroHoldsThem) {
    Time::SetTimeScale(0);
    timed.Invoke("Ping", 0.02f);
    Frames(50);
    EXPECT_TRUE(timed.log.empty());
}

}  // namespace
}  // namespace sj::test
