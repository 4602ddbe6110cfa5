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
    engine.AddSystem(std::make_unique<PhaseRecorder>());
    GameObject::Create("t").AddComponent<Ticker>();
    Frames(1);
    EXPECT_THAT(Events(), ElementsAre("PollInput", "AdvanceAudio " + std::to_string(0.02f), "DeliverNotifications",
                                      "FixedUpdate", "FixedStep", "Update", "MoveAgents", "Animate", "LateUpdate",
                                      "Render", "EndOfFrame"));
}

}  // namespace
}  // namespace sj::test
