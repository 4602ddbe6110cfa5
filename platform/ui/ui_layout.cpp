/*
 * Computes where each UI element lies and in which order elements are visited. A frame is built
 * from the canvas downwards: CanvasFrame starts it, and ChildFrame applies one RectTransform at a
 * time, multiplying scales on the way. The walks carry that frame and the canvas-group state down
 * the tree and emit one node per active object. FrameOf repeats the same chain for a single
 * object, so both must keep using the same two steps or layout and drawing would disagree.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace sj {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

float Width() { return static_cast<float>(Screen::width()); }
float Height() { return static_cast<float>(Screen::height()); }

// Stops at the first canvas on each branch, so nested canvases are left to Visit. A disabled
// canvas is still collected; WalkUi then skips it, and with it everything below.
void FindRootCanvases(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (Canvas* c = o.GetComponent<Canvas>()) {
        out.push_back(c);
        return;
    }
    for (const Transform* child : t.children()) FindRootCanvases(*child, out);
}

struct Group {
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true;
};

// Group is passed by value, so changes made for one object reach its descendants but not its
// siblings. For the root the caller has already worked out the frame, so its own RectTransform is
// not applied again.
void Visit(GameObject& o, const UiFrame& parentFrame, Group group, const Canvas& canvas, bool isRoot,
           std::vector<UiNode>& out) {
    if (!o.activeInHierarchy()) return;
    UiFrame frame = parentFrame;
    if (!isRoot) {
        if (const Canvas* nested = o.GetComponent<Canvas>(); nested && !nested->enabled()) return;
        // An object without a RectTransform hands its parent's frame on to its children unchanged.
        if (const RectTransform* rt = o.GetComponent<RectTransform>()) frame = ChildFrame(parentFrame, *rt);
    }
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // The reset drops what came from above and also from groups earlier on this same object;
        // this group's own values are then applied to the fresh state.
        if (g->ignoreParentGroups) group = {};
        group.alpha *= Mathf::Clamp01(g->alpha);
        group.interactable = group.interactable && g->interactable;
        group.blocksRaycasts = group.blocksRaycasts && g->blocksRaycasts;
    }
    out.push_back({&o, &canvas, frame, group.alpha, group.interactable, group.blocksRaycasts});
    for (Transform* child : o.transform().children()) Visit(child->gameObject(), frame, group, canvas, false, out);
}

}  // namespace

Rect UiFrame::Screen() const {
    // A mirrored element still covers the same pixels; a negative size covers none.
    Rect r;
    // With a negative scale the local right edge becomes the left one on screen. For origin 100,
    // scale -2, local x -10 and width 30, x is 100 - 2 * 20 = 60 and the width is 60, covering 60
    // to 120.
    r.x = origin.x + scale.x * (scale.x >= 0 ? local.x : local.x + local.width);
    r.y = origin.y + scale.y * (scale.y >= 0 ? local.y : local.y + local.height);
    r.width = std::fabs(scale.x) * local.width;
    r.height = std::fabs(scale.y) * local.height;
    return r;
}

// Inverse of screen = origin + scale * p. An axis with scale 0 has no inverse and gives 0 instead
// of dividing by zero.
Vector2 UiFrame::ToLocal(Vector2 p) const {
    return {scale.x != 0 ? (p.x - origin.x) / scale.x : 0.0f, scale.y != 0 ? (p.y - origin.y) / scale.y : 0.0f};
}

UiFrame ScreenFrame() { return {{0, 0, Width(), Height()}, {0, 0}, {1, 1}}; }

// Puts the canvas origin at the centre of its area. A 1280x720 area at scale 2 gives a local
// rectangle of 640x360 starting at (-320, -180), with the origin half the area's size from its
// corner. The effective scale must not be 0, as it is divided by.
UiFrame CanvasFrame(const Canvas& canvas) {
    const Rect area = canvas.Area();
    const float w = area.width, h = area.height;
    const float s = canvas.EffectiveScale();
    return {{-w / (2 * s), -h / (2 * s), w / s, h / s}, area.center(), {s, s}};
}

UiFrame ChildFrame(const UiFrame& parent, const RectTransform& e) {
    const Vector2 parentMin = parent.local.min(), parentSize = parent.local.size();
    const Vector2 aMin = parentMin + Mul(parentSize, e.anchorMin);
    const Vector2 aMax = parentMin + Mul(parentSize, e.anchorMax);
    const Vector2 size = (aMax - aMin) + e.sizeDelta;
    const Vector2 pivotAt = aMin + Mul(aMax - aMin, e.pivot) + e.anchoredPosition;
    const Vector3 ls = e.transform().localScale();
    UiFrame f;
    f.local = {-e.pivot.x * size.x, -e.pivot.y * size.y, size.x, size.y};
    f.origin = parent.origin + Mul(parent.scale, pivotAt);
    f.scale = Mul(parent.scale, {ls.x, ls.y});
    return f;
}

// Keeps climbing after a match, so the last canvas found, the outermost, is returned.
Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* top = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) top = c;
    return top;
}

UiFrame FrameOf(const GameObject& object) {
    std::vector<const GameObject*> chain;  // from the object up to its root canvas (or its root)
    const Canvas* canvas = RootCanvasOf(object);
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    }
    std::reverse(chain.begin(), chain.end());
    UiFrame frame = ScreenFrame();
    std::size_t i = 0;
    if (canvas) {
        frame = CanvasFrame(*canvas);
        // The canvas itself is skipped, since CanvasFrame has already placed it. Without a canvas
        // the chain starts from the screen and every link counts.
        i = 1;
    }
    for (; i < chain.size(); ++i)
        if (const RectTransform* rt = chain[i]->GetComponent<RectTransform>()) frame = ChildFrame(frame, *rt);
    return frame;
}

void WalkUi(std::vector<UiNode>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (const GameObject* root : Engine::Current().roots()) FindRootCanvases(root->transform(), canvases);
    // Stable, so canvases with equal sorting order stay in hierarchy order; drawing and
    // hit-testing both rely on that.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* c : canvases) {
        if (!c->enabled() || c->renderMode == Canvas::RenderMode::WorldSpace) continue;
        Visit(c->gameObject(), CanvasFrame(*c), {}, *c, true, out);
    }
}

void WalkWorldCanvas(const Canvas& canvas, std::vector<UiNode>& out) {
    out.clear();
    // In the world a canvas is as big as its own size says, about its pivot.
    UiFrame root;
    if (const RectTransform* rt = canvas.GetComponent<RectTransform>())
        root.local = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
    Visit(canvas.gameObject(), root, {}, canvas, true, out);
}

}  // namespace sj
