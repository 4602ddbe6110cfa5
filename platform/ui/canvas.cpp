#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_layout.h"

namespace sj {

static const bool registered = RegisterComponent<Canvas>("Canvas", [](auto& t) {
    RegisterEnum<Canvas::RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    RegisterEnum<Canvas::ScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("scaleMode", &Canvas::scaleMode);
    RegisterEnum<Canvas::ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("screenMatchMode", &Canvas::screenMatchMode);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
});

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

float Canvas::ScaleFor(float w, float h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
    if (!Positive(w) || !Positive(h) || !Positive(referenceResolution.x) || !Positive(referenceResolution.y))
        return 1.0f;
    const float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // Blended in log space, so that a screen twice as wide and half as high stays at 1.
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::EffectiveScale() const {
    return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::IsRootCanvas() const { return RootCanvasOf(gameObject()) == this; }

}  // namespace sj
