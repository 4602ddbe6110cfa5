/*
 * Registers Canvas for scene data and works out where a canvas lies on the screen and how many
 * pixels one of its units covers. EffectiveScale takes its size from Area, which is the whole
 * screen or what the insets leave of it, and hands that size to ScaleFor. ScaleFor reads only the
 * canvas's own fields and its arguments, so it can be asked about any screen size. A size or scale
 * factor that is zero, negative or not finite gives a scale of 1.
 */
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
    t.Field("minimumWidth", &Canvas::minimumWidth);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("scaleFactor", &Canvas::scaleFactor);
    t.Field("fitSafeArea", &Canvas::fitSafeArea);
});

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

float Canvas::ScaleFor(float w, float h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.0f;
    if (!Positive(w) || !Positive(h) || !Positive(referenceResolution.x) || !Positive(referenceResolution.y))
        return 1.0f;
    const float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        const bool narrower = Positive(minimumWidth) && minimumWidth < referenceResolution.x;
        // With a 1280 x 720 reference and minimumWidth 960, a 1080 x 1920 screen gets min(1.125,
        // 2.67) = 1.125 instead of 0.84. A minimumWidth at or above the reference width changes
        // nothing.
        return std::min(narrower ? w / minimumWidth : byWidth, byHeight);
    }
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // Blended in log space, so that a screen twice as wide and half as high stays at 1.
    const float match = std::isfinite(matchWidthOrHeight) ? Mathf::Clamp01(matchWidthOrHeight) : 0.0f;
    // At 2560 x 720 on a 1280 x 720 reference the logs are 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::EffectiveScale() const {
    const Rect area = Area();
    return ScaleFor(area.width, area.height);
}

Rect Canvas::Area() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!fitSafeArea) return {0, 0, w, h};
    // Insets that would leave nothing are not kept: the whole screen is better than none.
    const ScreenInsets in = Screen::insets();
    // Negative insets count as zero, so the area never reaches past the screen.
    const float left = static_cast<float>(std::max(0, in.left)), right = static_cast<float>(std::max(0, in.right));
    const float top = static_cast<float>(std::max(0, in.top)), bottom = static_cast<float>(std::max(0, in.bottom));
    // One axis losing half its length drops the insets of both: 300 + 200 on a width of 1000 is
    // already too much.
    if (left + right >= w * 0.5f || top + bottom >= h * 0.5f) return {0, 0, w, h};
    return {left, bottom, w - left - right, h - top - bottom};
}

bool Canvas::IsRootCanvas() const { return RootCanvasOf(gameObject()) == this; }

}  // namespace sj
