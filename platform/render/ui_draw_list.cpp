/*
 * Composes buttons and sliders from plain images and text, and works out the scale from canvas
 * units to pixels. Panel, Button and Slider only append items to the list, back to front, so the
 * order of the calls inside them decides what covers what.
 */
#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The weights add up to 1, and the grey is squeezed into 0.1 to 0.9: black becomes 0.1 and white
// 0.9, so both still look washed out.
Color Greyed(const Color& c) {
    const float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {l * 0.8f + 0.1f, l * 0.8f + 0.1f, l * 0.8f + 0.1f, c.a * 0.6f};
}

}  // namespace

void UiDrawList::Panel(const UiRect& rect, const Color& color, float cornerRadius) {
    UiImage image;
    image.rect = rect;
    image.color = color;
    image.cornerRadius = cornerRadius;
    Image(image);
}

void UiDrawList::Button(const UiRect& rect, const std::string& label, ButtonState state, const Color& color) {
    const float r = std::min(rect.width, rect.height) * 0.3f;
    // A 200 x 50 button gets a lip of 4 units and corners of 15; below a height of 25 the lip
    // stays at 2.
    const float lip = std::max(2.0f, rect.height * 0.08f);
    const Color face = state == ButtonState::Disabled ? Greyed(color) : (state == ButtonState::Pressed ? Shade(color, 0.85f) : color);
    // A pressed button sinks onto its darker lip.
    const float sink = state == ButtonState::Pressed ? lip : 0.0f;
    // The lip goes in first and reaches below the given rectangle by its own height, so the face
    // added next leaves just that strip visible.
    Panel({rect.x, rect.y + lip, rect.width, rect.height}, Shade(face, 0.7f), r);
    UiImage top;
    top.rect = {rect.x, rect.y + sink, rect.width, rect.height};
    top.color = face;
    top.cornerRadius = r;
    top.outlineWidth = 2;
    top.outlineColor = Shade(face, 1.15f);
    Image(top);
    UiText text;
    // Sharing the face's rectangle makes the label sink along with a pressed button.
    text.rect = top.rect;
    text.text = label;
    text.fontSize = rect.height * 0.45f;
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = false;
    text.color = state == ButtonState::Disabled ? Color{0.9f, 0.9f, 0.9f, 0.7f} : Color::white();
    text.shadow = state != ButtonState::Disabled;
    Text(text);
}

void UiDrawList::Slider(const UiRect& rect, float value, ButtonState state, const Color& fill) {
    value = Mathf::Clamp01(value);
    const float trackH = rect.height * 0.35f;
    const UiRect track{rect.x, rect.y + (rect.height - trackH) / 2, rect.width, trackH};
    Panel(track, Color{0, 0, 0, 0.45f}, trackH / 2);
    UiImage bar;
    bar.rect = track;
    bar.color = state == ButtonState::Disabled ? Greyed(fill) : fill;
    bar.cornerRadius = trackH / 2;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = value;
    Image(bar);
    const float knob = rect.height * (state == ButtonState::Pressed ? 1.1f : 1.0f);
    UiImage handle;
    // The knob is centred on the value, so at 0 and 1 half of it hangs over the end of the track.
    handle.rect = {rect.x + value * rect.width - knob / 2, rect.y + (rect.height - knob) / 2, knob, knob};
    handle.color = state == ButtonState::Disabled ? Color{0.75f, 0.75f, 0.75f, 1} : Color::white();
    handle.cornerRadius = knob / 2;
    handle.outlineWidth = 2;
    handle.outlineColor = Shade(fill, 0.8f);
    Image(handle);
}

float CanvasScale(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight, float match) {
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.0f;
    const float lw = std::log2(screenWidth / referenceWidth);
    const float lh = std::log2(screenHeight / referenceHeight);
    // Blending logarithms balances opposite ratios: a screen twice as wide and half as high as the
    // reference gives 1 and -1, so match 0.5 yields scale 1, where a plain average of 2 and 0.5
    // would give 1.25.
    return std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match)));
}

}  // namespace sj
