#pragma once
// Layout through the hierarchy, shared by hit-testing, drawing and RectTransform. A frame maps
// an element's own units (relative to its pivot) to screen pixels: screen = origin + scale * p.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace sj {

class Canvas;
class GameObject;
class RectTransform;

struct UiFrame {
    Rect local;      // the element's rectangle in its own units
    Vector2 origin;  // its pivot on the screen
    Vector2 scale{1, 1};

    Rect Screen() const;
    Vector2 ToLocal(Vector2 screenPoint) const;
};

UiFrame ScreenFrame();  // the whole screen, at scale 1
UiFrame CanvasFrame(const Canvas& canvas);
UiFrame ChildFrame(const UiFrame& parent, const RectTransform& element);
// The frame of any object, through its parents up to its root canvas.
UiFrame FrameOf(const GameObject& object);
// The topmost canvas on or above the object; null when there is none.
Canvas* RootCanvasOf(const GameObject& object);

// One visited object of an active screen-space canvas, in draw order (later over earlier).
struct UiNode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;  // its root canvas
    UiFrame frame;
    float alpha = 1;  // canvas groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Every active object of every active screen-space canvas: canvases by sorting order, then
// hierarchy order; within one, parents before children, earlier siblings first.
void WalkUi(std::vector<UiNode>& out);
// Every active object of one world-space canvas, in the same order; frames are in canvas units
// about the canvas's pivot (the canvas's own transform places it in the world).
void WalkWorldCanvas(const Canvas& canvas, std::vector<UiNode>& out);

}  // namespace sj
