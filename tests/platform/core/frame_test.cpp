#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

using FrameOrder = CoreTest;
using ::testing::ElementsAre;

// Writes down each turn it gets, next to the behaviours' callbacks.
class PhaseRecorder : public EngineSystem {
public:
    void PollInput() override { Events().push_back("PollInput"); }
    void AdvanceAudio(float realSeconds) override { Events().push_back("AdvanceAudio " + std::to_string(realSeconds)); }
    void DeliverNotifications() override { Events().push_back("DeliverNotifications"); }
    void FixedStep(float) override { Events().push_back("FixedStep"); }
    void MoveAgents(float) override { Events().push_back("MoveAgents"); }
    void Animate(float) override { Events().push_back("Animate"); }
    void Render() override { Events().push_back("Render"); }
    void EndOfFrame() override { Events().push_back("EndOfFrame"); }
};

class Ticker : public Behaviour {
public:
    void FixedUpdate() override { Events().push_back("FixedUpdate"); }
    void Update() override { Events().push_back("Update"); }
    void LateUpdate() override { Events().push_back("LateUpdate"); }
};

TEST_F(FrameOrder, SystemsTakeTheirTurnsInTheDocumentedOrder) {
    engine().AddSystem(std::make_unique<PhaseRecorder>());
    GameObject::Create("t").AddComponent<Ticker>();
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("PollInput", "AdvanceAudio " + std::to_string(0.02f), "DeliverNotifications",
                                      "FixedUpdate", "FixedStep", "Update", "MoveAgents", "Animate", "LateUpdate",
                                      "Render", "EndOfFrame"));
}

TEST_F(FrameOrder, ABehaviourDestroyedEarlierInTheFrameIsNotTickedAgain) {
    // Updates are noted in Events(): the counters go with the objects.
    auto noteUpdates = [](Recorder& r) { r.onUpdate = [](Recorder& self) { self.Note("Update"); }; };
    Recorder& killer = Make("killer");
    Recorder& victim = Make("victim");
    Recorder& child = Make("child", &victim.gameObject());
    Frames(1);
    killer.onUpdate = [&](Recorder& self) {
        Destroy(victim.gameObject());  // it ticks after the killer in this phase
        self.onUpdate = nullptr;
    };
    noteUpdates(victim);
    noteUpdates(child);
    Recorder& late = Make("late");
    noteUpdates(late);
    Destroy(late.gameObject());  // made and undone between frames: never starts
    Events().clear();
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("late.OnDisable", "late.OnDestroy", "victim.OnDisable", "child.OnDisable",
                                      "victim.OnDestroy", "child.OnDestroy"));
}

// Destroys its target when it goes itself.
class Taker : public Behaviour {
public:
    Ref<GameObject> target;
    void OnDestroy() override { Destroy(target); }
};

TEST_F(FrameOrder, ARemovalAskedForByTheFramesLastRemovalsStopsTicksInTheNextFrame) {
    // a goes in the frame's first round of removals and takes b, which goes in the second and
    // takes c: c's removal waits for the next frame, in which c must not tick.
    Recorder& c = Make("c");
    c.onUpdate = [](Recorder& self) { self.Note("Update"); };
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Taker>().target = &c.gameObject();
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Taker>().target = &b;
    Frames(1);
    Destroy(a);
    Frames(1);
    Events().clear();
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("c.OnDisable", "c.OnDestroy"));
}

}  // namespace
}  // namespace sj::test
