/*
 * Drives the UI from scripts under the same conditions a finger would meet. Each action first
 * checks that the target is usable and that a pointer at the chosen point would reach it, then
 * acts through UiSystem, or for a slider sets the value directly. A successful action is noted as
 * a replay line while input is being recorded; a failed one fills in the reason and writes no
 * line. A hold lives in UiSystem's presses, not here, so release finds it again by its finger id.
 */
#include "platform/ui/ui_script.h"

#include <cmath>
#include <cstdio>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace sj {
namespace {

// Script fingers keep clear of real ones: one for taps, then one per held object.
constexpr int kTapFinger = 1000;
// Ids from here up mark script holds. UiHold and UiRelease compare against this, so real fingers
// and the tap finger must stay below it.
constexpr int kFirstHoldFinger = 1001;

std::string PathOf(const GameObject& o) { return "/" + o.Path(); }

// What scripted play did, for a replay of the run, as the script line that does it again.
void Note(const char* verb, const GameObject& target, const std::string& rest = "") {
    // The rest is appended as it is, so callers supply their own leading space.
    if (Input::IsRecording()) Input::RecordLine(std::string(verb) + " " + Input::Quoted(PathOf(target)) + rest);
}

std::string At(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

bool OnScreen(Vector2 p) {
    // The right and top edges are outside: on a 1280 wide screen x may be 0 up to just under 1280.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) && p.y < static_cast<float>(Screen::height());
}

// A finger at `point` must land on the target (or inside it) and be taken by the target or by
// what it belongs to, not by something in front of it or inside it.
bool Reaches(const GameObject& target, Vector2 point, std::string& failure) {
    const std::string path = PathOf(target);
    if (!OnScreen(point)) {
        failure = path + " is off the screen at " + At(point);
        return false;
    }
    // The hit shows what lies on top at the point. It may be the target or a descendant, such as a
    // label on a button.
    const GameObject* hit = UiHitTest(point);
    if (!hit) {
        failure = path + " takes no pointer at " + At(point) + " (no raycast target there)";
        return false;
    }
    if (!hit->transform().IsChildOf(target.transform())) {
        failure = path + " is covered by " + PathOf(*hit) + " at " + At(point);
        return false;
    }
    // A descendant with its own handler would take the press instead of the target, so that counts
    // as a cover. A taker above the target is accepted, since the press then goes to what the
    // target belongs to.
    const GameObject* taker = PressReceiverAt(point);
    if (taker && taker != &target && taker->transform().IsChildOf(target.transform())) {
        failure = path + " is covered by " + PathOf(*taker) + " at " + At(point);
        return false;
    }
    return true;
}

// The selectable may be null, for objects held without being a button or slider; its checks are
// then skipped. The final test is what lets UiHold dereference the current system afterwards.
bool Usable(const GameObject& o, const Selectable* s, std::string& failure) {
    if (!o.activeInHierarchy()) {
        failure = PathOf(o) + " is inactive";
        return false;
    }
    if (s && !s->enabled()) {
        failure = PathOf(o) + ": its " + s->Type().name + " is disabled";
        return false;
    }
    if (s && !s->IsInteractable()) {
        failure = PathOf(o) + " is not interactable";
        return false;
    }
    if (!UiSystem::Current()) {
        failure = "no UI system is installed";
        return false;
    }
    return true;
}

}  // namespace

bool UiCanPress(GameObject& target, std::string& failure) {
    const Button* button = target.GetComponent<Button>();
    if (!button) {
        failure = PathOf(target) + " is not a button";
        return false;
    }
    // Usable runs first, so an inactive or disabled button is reported as such and not as a failed
    // hit.
    return Usable(target, button, failure) && Reaches(target, ScreenRectOf(target).center(), failure);
}

bool UiPress(GameObject& target, std::string& failure) {
    if (!UiCanPress(target, failure)) return false;
    ClickAt(ScreenRectOf(target).center(), kTapFinger);
    Note("press", target);
    return true;
}

bool UiHold(GameObject& target, std::string& failure) {
    if (!Usable(target, target.GetComponent<Selectable>(), failure)) return false;
    UiSystem& ui = *UiSystem::Current();
    // PointersOn also reports presses on objects inside the target, so a held child blocks this
    // too. A real finger on the target does not.
    for (const int id : ui.PointersOn(target))
        if (id >= kFirstHoldFinger) {
            failure = PathOf(target) + " is already held";
            return false;
        }
    const Vector2 centre = ScreenRectOf(target).center();
    if (!Reaches(target, centre, failure)) return false;
    // Takes the lowest free id: with 1001 still pressed, the next hold uses 1002. This lets
    // several objects be held at once.
    int finger = kFirstHoldFinger;
    while (ui.PressedBy(finger)) ++finger;
    // Reaches accepts a point where nothing handles the pointer, so the routing can still turn the
    // press down here.
    if (!ui.PointerDown(centre, finger)) {
        failure = PathOf(target) + " takes no pointer events";
        return false;
    }
    Note("hold", target);
    return true;
}

bool UiRelease(GameObject& target, std::string& failure) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) {
        failure = "no UI system is installed";
        return false;
    }
    bool held = false;
    const Vector2 centre = ScreenRectOf(target).center();
    // The ids come as a separate list, so PointerUp may remove presses while this loop runs. Every
    // script finger on the target or inside it is lifted.
    for (const int id : ui->PointersOn(target))
        if (id >= kFirstHoldFinger) {
            ui->PointerUp(centre, id);
            held = true;
        }
    if (!held) failure = PathOf(target) + " is not held";
    else Note("release", target);
    return held;
}

bool UiSetSlider(GameObject& target, float value, std::string& failure) {
    Slider* slider = target.GetComponent<Slider>();
    if (!slider) {
        failure = PathOf(target) + " is not a slider";
        return false;
    }
    if (!Usable(target, slider, failure)) return false;
    if (!std::isfinite(value)) {
        failure = "slider value is not a number";
        return false;
    }
    // Where a finger would put it for that value, kept inside the slider's own rectangle.
    const float lo = std::fmin(slider->minValue(), slider->maxValue());
    // The limits are sorted because minValue may be the larger one, and a clamp needs them in
    // order.
    const float hi = std::fmax(slider->minValue(), slider->maxValue());
    float t = Mathf::InverseLerp(slider->minValue(), slider->maxValue(), Mathf::Clamp(value, lo, hi));
    const Slider::Direction d = slider->direction;
    // The fraction is measured from the minimum end. For a range of 0 to 10, value 2.5 gives 0.25,
    // or 0.75 when running right to left; on a track at x 100 and 200 wide that is x = 250. With y
    // up, top to bottom needs the same flip.
    if (d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom) t = 1 - t;
    const Rect track = slider->TrackRect();
    Vector2 point = track.center();
    if (d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft)
        point.x = track.x + t * track.width;
    else
        point.y = track.y + t * track.height;
    const Rect own = ScreenRectOf(target);
    // Half a pixel inside the edges, because the end of a track can lie on or beyond the slider's
    // own rectangle, where the hit test could miss it.
    point.x = Mathf::Clamp(point.x, own.xMin() + 0.5f, own.xMax() - 0.5f);
    point.y = Mathf::Clamp(point.y, own.yMin() + 0.5f, own.yMax() - 0.5f);
    if (!Reaches(target, point, failure)) return false;
    // The clamped value served just to find the point; the slider receives the value as asked, and
    // no pointer event is sent.
    slider->SetValue(value);
    char exact[32];
    std::snprintf(exact, sizeof exact, " %.9g", static_cast<double>(value));  // a float, to the bit
    Note("slider", target, exact);
    return true;
}

bool UiReadText(const GameObject& object, std::string& text) {
    // The object's own text comes first; a child's is the fallback. The output stays untouched
    // when neither exists.
    const Text* t = object.GetComponent<Text>();
    if (!t) t = object.GetComponentInChildren<Text>();
    if (!t) return false;
    text = t->text;
    return true;
}

bool UiReadInteractable(const GameObject& object, bool& interactable) {
    const Selectable* s = object.GetComponent<Selectable>();
    if (!s) return false;
    interactable = s->IsInteractable();
    return true;
}

}  // namespace sj
