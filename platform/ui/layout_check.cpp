/*
 * Walks the UI as it is currently laid out and lists the texts and controls that break the layout
 * rules, working in screen pixels throughout. CheckLayout gathers the nodes once, checks each
 * visible text through CheckText, and collects the controls that a press can really reach.
 * Overlaps are compared only after that walk, when the list of controls is complete. The screen
 * name passed in only labels the problems; it does not choose or resize a screen.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace sj {
namespace {

constexpr float kSlack = 1.0f;  // pixels of rounding allowed at the screen's edges

struct Control {
    GameObject* object;
    Rect rect;
    bool surface;
};

std::string PathOf(const GameObject& o) { return "/" + o.Path(); }

std::string Describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f, %.0f x %.0f)", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.width), static_cast<double>(r.height));
    return buf;
}

// What an element must lie in: the screen, or its safe area for a canvas that keeps to it.
struct Bounds {
    Rect rect;
    std::string name;
};

Bounds BoundsOf(const Canvas& canvas) {
    const Rect r = canvas.Area();
    return {r, (canvas.fitSafeArea ? "the safe area " : "the screen ") + Describe(r)};
}

bool Inside(const Rect& r, const Rect& screen) {
    return r.xMin() >= screen.xMin() - kSlack && r.yMin() >= screen.yMin() - kSlack &&
           r.xMax() <= screen.xMax() + kSlack && r.yMax() <= screen.yMax() + kSlack;
}

// The shared part must be more than a pixel both wide and high, so neighbours that merely touch
// pass: spans 0..100 and 99..200 share exactly 1 and do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > kSlack && h > kSlack;
}

// Only an active and enabled Selectable can refuse; a switched-off one is passed over, and an
// object with none never refuses.
bool Refuses(const GameObject& o) {
    for (const Selectable* s : o.GetComponents<Selectable>())
        if (s->isActiveAndEnabled() && !s->IsInteractable()) return true;
    return false;
}

bool IsSurface(const GameObject& o) {
    for (const auto& c : o.components())
        if (const auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && h->IsSurface()) return true;
    return false;
}

// Somewhere on it a finger lands on it: a grid of points over its rectangle, wherever they are.
bool Reachable(GameObject& o, const Rect& r) {
    constexpr int kGrid = 5;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Points are the centres of a 5 x 5 grid of cells, so none lies on an edge: a width of
            // 100 is probed at 10, 30, 50, 70 and 90.
            const Vector2 p{r.x + r.width * (static_cast<float>(i) + 0.5f) / kGrid,
                            r.y + r.height * (static_cast<float>(j) + 0.5f) / kGrid};
            // The press must end up at this very object. One point is enough, so a partly covered
            // control still counts, with its full rectangle.
            if (PressReceiverAt(p) == &o) return true;
        }
    return false;
}

void CheckText(const UiNode& n, const Text& text, const TextMeasure& measure, std::vector<LayoutProblem>& out,
               const std::string& where) {
    // Font sizes are in canvas units but the box is in pixels, so both sizes are scaled before
    // measuring. The absolute value keeps them positive when the element is mirrored.
    const float scale = std::fabs(n.frame.scale.y);
    const Rect box = n.frame.Screen();
    const Vector2 size{box.width, box.height};
    const float fontSize = static_cast<float>(text.fontSize) * scale;
    // FitFontSize returns the smallest size even when that does not fit, so the result has to be
    // tested again.
    const float fitted = FitFontSize(measure, text.text, fontSize, text.SmallestFontSize() * scale, size, true);
    if (!TextFitsBox(measure, text.text, fitted, size, true)) {
        out.push_back({where, PathOf(*n.object),
                       "(text \"" + text.text + "\") does not fit its rectangle " + Describe(box) + " even at its smallest size"});
        return;
    }
    // Where its lines are drawn, by its alignment.
    const TextExtent e = measure.Measure(text.text, fitted, box.width);
    // Anchors are numbered row by row from the upper left, three to a row: MiddleRight is 5,
    // giving column 2 and row 1. As y points up, the upper row is raised by the spare height and
    // the lower row stays at the box's bottom.
    const int anchor = static_cast<int>(text.alignment), col = anchor % 3, row = anchor / 3;
    Rect drawn{box.x, box.y, e.width, e.height};
    if (col == 1) drawn.x += (box.width - e.width) * 0.5f;
    if (col == 2) drawn.x += box.width - e.width;
    if (row == 0) drawn.y += box.height - e.height;
    if (row == 1) drawn.y += (box.height - e.height) * 0.5f;
    if (const Bounds bounds = BoundsOf(*n.canvas); !Inside(drawn, bounds.rect))
        out.push_back({where, PathOf(*n.object),
                       "(text \"" + text.text + "\") at " + Describe(drawn) + " is not wholly inside " + bounds.name});
}

}  // namespace

std::vector<LayoutProblem> CheckLayout(const std::string& where, const TextMeasure& measure) {
    std::vector<LayoutProblem> out;
    std::vector<UiNode> nodes;
    WalkUi(nodes);

    std::vector<Control> controls;
    for (const UiNode& n : nodes) {
        GameObject& o = *n.object;
        // Texts are checked before the control filter below, since a text matters even where
        // nothing takes the pointer. One faded to an alpha of 0.01 or less counts as not shown.
        for (const Text* t : o.GetComponents<Text>())
            if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a * n.alpha > 0.01f)
                CheckText(n, *t, measure, out, where);
        if (!n.interactable || !n.blocksRaycasts || !HasPointerHandler(o) || Refuses(o)) continue;
        const Rect r = n.frame.Screen();
        // The cheap size test comes first, sparing empty rectangles the 25 probes.
        if (r.width <= 0 || r.height <= 0 || !Reachable(o, r)) continue;
        controls.push_back({&o, r, IsSurface(o)});
        if (const Bounds bounds = BoundsOf(*n.canvas); !Inside(r, bounds.rect))
            out.push_back({where, PathOf(o), "at " + Describe(r) + " is not wholly inside " + bounds.name});
    }
    // Starting j after i compares each pair once, so an overlap is reported once, under the
    // control met first in the walk.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            if (a.surface || b.surface) continue;
            const Transform &ta = a.object->transform(), &tb = b.object->transform();
            // A control nested in another naturally lies over it, so ancestor and descendant are
            // not compared.
            if (ta.IsChildOf(tb) || tb.IsChildOf(ta)) continue;
            if (Overlap(a.rect, b.rect))
                out.push_back({where, PathOf(*a.object), "at " + Describe(a.rect) + " overlaps " + PathOf(*b.object) + " at " + Describe(b.rect)});
        }
    return out;
}

}  // namespace sj
