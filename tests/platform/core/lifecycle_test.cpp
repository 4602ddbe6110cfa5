/*
 * Follows a behaviour's callbacks while its object is created, switched on and off, parented and
 * destroyed. Recorder components write "name.callback" into the shared Events() list and count
 * their ticks; Frames(n) moves the engine on, and the tests compare list and counters afterwards.
 * Creation and SetActive call back on the spot, while Start and removal wait for a frame to run. A
 * frame lasts 0.02 s here, which the delay test counts on.
 */
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

using Lifecycle = CoreTest;
using ::testing::ElementsAre;

TEST_F(Lifecycle, CallbacksComeInEngineOrder) {
    Recorder& a = Make("a");
    EXPECT_THAT(Events(), ElementsAre("a.Awake", "a.OnEnable"));  // at once, on creation
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
    EXPECT_EQ(a.fixedUpdates, 1);
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(a.lateUpdates, 1);
    Frames(2);
    EXPECT_EQ(a.updates, 3);
    // The list is not cleared in between, so a count of one spans all three frames.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "a.Start"), 1);
}

TEST_F(Lifecycle, InactiveObjectWaitsForItsFirstActivationToAwake) {
    GameObject& o = GameObject::Create("o");
    // Must come before AddComponent: on an active object Awake and OnEnable would run during that
    // call.
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(r.updates, 0);
    // Three switches with no frame between them: on gives Awake and OnEnable, off gives OnDisable,
    // on again gives OnEnable alone, because Awake runs once. Start still waits for the frame.
    o.SetActive(true);
    o.SetActive(false);
    o.SetActive(true);
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable", "o.Start"));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNeitherStartsNorTicks) {
    GameObject& o = GameObject::Create("r");
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>();
    // The object is still inactive, so the behaviour can be disabled before OnEnable has had a
    // chance to run.
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(2);
    EXPECT_THAT(Events(), ElementsAre("r.Awake"));
    EXPECT_EQ(r.updates + r.fixedUpdates + r.lateUpdates, 0);
    r.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("r.Awake", "r.OnEnable", "r.Start"));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, ParentActivationReachesChildrenAndActiveInHierarchy) {
    Recorder& parent = Make("p");
    Recorder& child = Make("c", &parent.gameObject());
    Frames(1);
    Events().clear();
    parent.gameObject().SetActive(false);
    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_THAT(Events(), ElementsAre("p.OnDisable", "c.OnDisable"));
    Frames(1);
    EXPECT_EQ(child.updates, 1);
    // The child is already off through its parent, so clearing its own flag adds no second
    // c.OnDisable. It also keeps the child off when the parent comes back, hence p.OnEnable alone.
    child.gameObject().SetActive(false);
    parent.gameObject().SetActive(true);
    EXPECT_THAT(Events(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable"));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartAndTickFromTheNextPhase) {
    Recorder& spawner = Make("s");
    Recorder* spawned = nullptr;
    spawner.onUpdate = [&](Recorder& self) {
        if (spawned) return;
        spawned = &Make("n");
        EXPECT_THAT(Events(), ::testing::Contains("n.OnEnable"));  // Awake/OnEnable at once
        self.onUpdate = nullptr;
    };
    Frames(1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_EQ(spawned->lateUpdates, 0);  // not started yet: no LateUpdate either
    Frames(1);
    EXPECT_EQ(spawned->fixedUpdates, 1);  // Start runs before the first fixed step of frame 2
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndNullsRefs) {
    Recorder& a = Make("a");
    Recorder& child = Make("c", &a.gameObject());
    Ref<GameObject> objectRef(&a.gameObject());
    Ref<Recorder> childRef(&child);
    Frames(1);
    Events().clear();
    a.onUpdate = [&](Recorder& self) {
        Destroy(self.gameObject());
        EXPECT_TRUE(objectRef);  // still there until the frame ends
        self.onUpdate = nullptr;
    };
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    // The whole subtree is disabled, parent first, before the first OnDestroy.
    EXPECT_THAT(Events(), ElementsAre("a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayCountsGameTime) {
    Recorder& a = Make("a");
    Ref<GameObject> ref(&a.gameObject());
    // 0.1 s is five frames. Four pass, ten more at scale 0 add nothing, and one at scale 1
    // completes the fifth.
    Destroy(a.gameObject(), 0.1f);
    Frames(4);  // 0.08 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ThroughANullRefIsLoggedAndTheFrameGoesOn) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Ref<Recorder> gone;
    // The reference was never set, so a's Update is cut short here; b's must run all the same.
    a.onUpdate = [&](Recorder&) { gone->Note("never"); };
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains("MissingReference"));
    EXPECT_TRUE(log.Contains("Update on a"));
    EXPECT_EQ(b.updates, 1);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Recorder& a = Make("a");
    Ref<Recorder> ref(&a);
    Destroy(a);
    Frames(1);
    EXPECT_FALSE(ref);
    ASSERT_NE(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("a")->GetComponent<Recorder>(), nullptr);
}

struct Counter {
    // The value in braces is also the one ResetAll returns to: 7 goes back to 3, not to 0.
    static inline ClassWide<int> count{3};
    static inline ClassWide<Ref<GameObject>> instance;
};

TEST_F(Lifecycle, ClassWideValuesResetTogether) {
    Counter::count = 7;
    Counter::instance = Ref<GameObject>(&GameObject::Create("x"));
    EXPECT_EQ(Counter::instance->name(), "x");  // -> reaches the referenced object
    ClassWideBase::ResetAll();
    EXPECT_EQ(Counter::count.get(), 3);
    EXPECT_FALSE(Counter::instance.get());
}

}  // namespace
}  // namespace sj::test
