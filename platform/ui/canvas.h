#pragma once
// Canvas: the root of a UI tree laid out against the screen. Authored at a reference resolution
// and scaled to the actual screen: matchWidthOrHeight 0 follows the width, 1 the height, in
// between a blend of both. Canvases draw in sortingOrder (then hierarchy order), later over
// earlier. A canvas inside another canvas is just an element of the outer one.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Canvas : public Behaviour {
public:
    // World-space canvases come with the renderer; until then they are neither drawn nor hit.
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // pixels per canvas unit, for ConstantPixelSize

    // Pixels per canvas unit on a screen of that size, and on the current screen.
    float ScaleFor(float screenWidth, float screenHeight) const;
    float EffectiveScale() const;
    // No canvas above it: it is laid out against the screen, not against a parent.
    bool IsRootCanvas() const;
};

}  // namespace sj
