/*
 * Follows a pointer from screen position to the object that reacts. A hit test finds the topmost
 * element that takes the pointer, the event goes to handlers on it or on a parent, and a press
 * released on the same button becomes a click. Tests either call UiSystem directly, which acts at
 * once, or inject into Input, which is routed when the next frame runs. Counter and Probe record
 * what arrived, and Probe adds the frame number.
 */
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using Routing = UiTest;
using ::testing::ElementsAre;

TEST_F(Routing, TheTopmostActiveRaycastTargetIsHit) {
    Canvas& back = MakeCanvas("Back");
    Image& a = MakeImage("A", back.gameObject(), At(0, 0, 200, 200));
    Image& b = MakeImage("B", back.gameObject(), At(100, 100, 200, 200));  // later: drawn over A
    // A covers 0 to 200 and B covers 100 to 300 on both axes, so 150 lies in both and 50 only in
    // A.
    EXPECT_EQ(UiHitTest({150, 150}), &b.gameObject());
    EXPECT_EQ(UiHitTest({50, 50}), &a.gameObject());
    EXPECT_EQ(UiHitTest({600, 600}), nullptr);

    // A canvas with a higher sorting order is on top, even earlier in the hierarchy.
    Canvas& front = MakeCanvas("Front", 5);
    front.gameObject().transform().SetAsFirstSibling();
    Image& c = MakeImage("C", front.gameObject(), At(140, 140, 20, 20));
    EXPECT_EQ(UiHitTest({150, 150}), &c.gameObject());

    // Covers that do not take the pointer let it through.
    c.gameObject().SetActive(false);
    EXPECT_EQ(UiHitTest({150, 150}), &b.gameObject());
    b.raycastTarget = false;
    EXPECT_EQ(UiHitTest({150, 150}), &a.gameObject());
    a.SetEnabled(false);
    EXPECT_EQ(UiHitTest({150, 150}), nullptr);
    a.SetEnabled(true);
    // The group sits on A itself, so A's own raycastTarget is still on and only the group stops
    // the hit.
    a.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(UiHitTest({150, 150}), nullptr);
    back.SetEnabled(false);  // a disabled canvas is not there at all
    // B would now be hit again if its canvas still counted; A and C are already out of play.
    b.raycastTarget = true;
    EXPECT_EQ(UiHitTest({150, 150}), nullptr);
}

TEST_F(Routing, AClickCallsTheBoundOperationWithItsArgumentThenCodeListeners) {
    Canvas& canvas = MakeCanvas("Canvas");
    Counter& counter = GameObject::Create("Game").AddComponent<Counter>();
    Button& button = MakeButton("Buy", canvas.gameObject(), At(0, 0));
    button.onClick.calls = {{Ref<GameObject>(counter.gameObject()), "Counter", "Add", Arg{5}},
                            {Ref<GameObject>(counter.gameObject()), "Counter", "Ping", Arg{}}};
    std::vector<std::string> order;
    // The listener looks at the ping count while it runs: 1 means both bound operations were
    // already done. This holds for the first click only, so `order` is checked before the second.
    button.onClick.AddListener([&](const Arg&) { order.push_back(counter.pings == 1 ? "after bound" : "before"); });

    EXPECT_EQ(ClickAt({50, 50}), &button.gameObject());
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(counter.pings, 1);
    EXPECT_THAT(order, ElementsAre("after bound"));

    // Through the input, as the mouse would: routed in the next frame's first step.
    Input::InjectPointer(PointerPhase::Down, {20, 20});
    Input::InjectPointer(PointerPhase::Up, {20, 20});
    Frames(1);
    // Down and up arrived within one frame and still made a whole click, adding another 5.
    EXPECT_EQ(counter.total, 10);

    // Down on the button, up elsewhere: no click.
    UiSystem& ui = *UiSystem::Find(engine());
    ui.PointerDown({50, 50}, 3);
    ui.PointerMove({400, 400}, 3);
    ui.PointerUp({400, 400}, 3);
    EXPECT_EQ(counter.total, 10);
}

TEST_F(Routing, ANonInteractableButtonTakesNoClickAndStillCoversWhatIsBelow) {
    Canvas& canvas = MakeCanvas("Canvas");
    Counter& counter = GameObject::Create("Game").AddComponent<Counter>();
    Button& below = MakeButton("Below", canvas.gameObject(), At(0, 0, 300, 300));
    Button& top = MakeButton("Top", canvas.gameObject(), At(0, 0));
    // The amounts tell the buttons apart in one total: 1 for the lower, 100 for the upper.
    below.onClick.AddListener([&](const Arg&) { counter.Add(1); });
    top.onClick.AddListener([&](const Arg&) { counter.Add(100); });
    top.interactable = false;
    // The disabled button still takes the hit, so the click does not fall through to the button
    // under it.
    EXPECT_EQ(ClickAt({50, 50}), nullptr);
    EXPECT_EQ(counter.total, 0);
    top.interactable = true;
    canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;  // a greyed-out panel
    ClickAt({50, 50});
    EXPECT_EQ(counter.total, 0);
    canvas.gameObject().GetComponent<CanvasGroup>()->interactable = true;
    ClickAt({50, 50});
    ClickAt({250, 250});
    // 100 from the click at (50, 50) and 1 from (250, 250), which lies outside the upper button.
    EXPECT_EQ(counter.total, 101);
    // Turned off between down and up: the press is not a click.
    UiSystem& ui = *UiSystem::Find(engine());
    ui.PointerDown({50, 50}, 0);
    // Whether the button can be used is judged again on release, not only on the press.
    top.interactable = false;
    ui.PointerUp({50, 50}, 0);
    EXPECT_EQ(counter.total, 101);
}

TEST_F(Routing, PointerDownAndUpReachHandlersAndTheUpAlwaysFollowsTheDown) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& hold = Element("Hold", canvas.gameObject(), At(0, 0));
    hold.AddComponent<Image>();
    Probe& probe = hold.AddComponent<Probe>();
    // The icon on it is hit first and passes the pointer up to the handler.
    Element("Icon", hold, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}).AddComponent<Image>();

    // Brings the engine to frame 99, so that the injected press is routed on frame 100.
    Frames(99);
    Input::InjectPointer(PointerPhase::Down, {50, 50}, 0);
    Frames(1);  // frame 100
    Input::InjectPointer(PointerPhase::Move, {60, 50}, 0);
    Frames(1);
    Input::InjectPointer(PointerPhase::Up, {60, 50}, 0);
    Frames(1);
    // On release the up comes before the click, both in the same frame.
    EXPECT_THAT(probe.calls, ElementsAre("down@100", "drag@101", "up@102", "click@102"));

    // Hidden while held: it still hears the finger lift, but that is no click.
    probe.calls.clear();
    Input::InjectPointer(PointerPhase::Down, {50, 50}, 1);
    Frames(1);
    // The press remembers its handler, so the up is delivered though a hit test could no longer
    // find the object. Without it, a hold-to-act control would stay stuck down.
    hold.SetActive(false);
    Input::InjectPointer(PointerPhase::Up, {50, 50}, 1);
    Frames(1);
    EXPECT_THAT(probe.calls, ElementsAre("down@103", "up@104"));
}

TEST_F(Routing, AnEventTriggerCallsItsBoundOperationsOnDownAndUp) {
    Canvas& canvas = MakeCanvas("Canvas");
    Counter& counter = GameObject::Create("Game").AddComponent<Counter>();
    GameObject& attack = Element("Attack", canvas.gameObject(), At(0, 0));
    attack.AddComponent<Image>();
    EventTrigger& trigger = attack.AddComponent<EventTrigger>();
    trigger.onPointerDown.calls = {{Ref<GameObject>(counter.gameObject()), "Counter", "Add", Arg{1}}};
    trigger.onPointerUp.calls = {{Ref<GameObject>(counter.gameObject()), "Counter", "Ping", Arg{}}};
    UiSystem& ui = *UiSystem::Find(engine());
    // No frame is run here: bound operations are called before PointerDown returns.
    ui.PointerDown({10, 10}, 0);
    EXPECT_EQ(counter.total, 1);
    EXPECT_EQ(counter.pings, 0);
    ui.PointerUp({10, 10}, 0);
    EXPECT_EQ(counter.pings, 1);
}

TEST_F(Routing, AHandlerThatThrowsIsLoggedAndRoutingGoesOn) {
    // Sits on the same object as the Probe, so one press has to reach both handlers.
    struct Thrower : Behaviour, PointerHandler {
        void OnPointerDown(const PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& o = Element("O", canvas.gameObject(), At(0, 0));
    o.AddComponent<Image>();
    o.AddComponent<Thrower>();
    Probe& probe = o.AddComponent<Probe>();
    LogCapture log;
    UiSystem::Find(engine())->PointerDown({10, 10}, 0);
    EXPECT_TRUE(log.Contains("boom"));
    // The exception is caught around the single handler, so the probe still gets its one down
    // event.
    EXPECT_EQ(probe.calls.size(), 1u);
}

}  // namespace
}  // namespace sj::test
