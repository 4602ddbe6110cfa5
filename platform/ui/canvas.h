#pragma once
// Canvas: the root of a UI tree laid out against the screen. Authored at a reference resolution
// and scaled to the actual screen by screenMatchMode: MatchWidthOrHeight follows the width
// (matchWidthOrHeight 0), the height (1) or a blend of both; Expand scales so that the whole
// reference resolution fits (the canvas grows on the longer side: a layout that fits its
// reference fits every shape), or only minimumWidth of its width when that is set (a layout
// that also fits that narrower width is drawn larger on tall screens); Shrink so that it covers the screen (the canvas is cut on the
// longer side). With fitSafeArea the canvas is laid out in the screen's safe area (inside
// Screen::insets(): clear of a notch and of the advert banner's strip) instead of the whole
// screen. Canvases draw in sortingOrder (then hierarchy order), later over earlier. A
// canvas inside another canvas is just an element of the outer one.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace sj {

class Canvas : public Behaviour {
public:
    // World-space canvases come with the renderer; until then they are neither drawn nor hit.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float minimumWidth = 0;  // Expand: canvas units of width the layout needs; 0: the reference width
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // pixels per canvas unit, for ConstantPixelSize
    bool fitSafeArea = false;

    // Pixels per canvas unit on a screen of that size, and on the current screen.
    float ScaleFor(float screenWidth, float screenHeight) const;
    float EffectiveScale() const;
    // Where it is laid out on the screen (pixels, y up): the whole screen or its safe area.
    Rect Area() const;
    // No canvas above it: it is laid out against the screen, not against a parent.
    bool IsRootCanvas() const;
};

}  // namespace sj
