#pragma once
// The interface drawn over the scene (or on a canvas in the world), in canvas units with the
// origin at the top left and y down; `scale` turns canvas units into pixels. Items draw in
// list order, later over earlier.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_handles.h"

namespace sj {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// How an image is cut down by its fill amount. Origins: horizontal 0 left / 1 right;
// vertical 0 bottom / 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct UiImage {
    UiRect rect;
    Color color = Color::white();
    TextureId texture;  // none: a plain colour
    float cornerRadius = 0;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct UiText {
    UiRect rect;
    std::string text;  // UTF-8; what lies outside Latin-1 shows as '?'
    float fontSize = 24;
    float minFontSize = 0;  // below fontSize: drawn as large as fits the rect, not below this
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool shadow = false;  // a soft dark copy behind, for text over the busy world
};

using UiItem = std::variant<UiImage, UiText>;

enum class ButtonState { Normal, Pressed, Disabled };

struct UiDrawList {
    float scale = 1;
    std::vector<UiItem> items;

    void Image(const UiImage& image) { items.emplace_back(image); }
    void Text(const UiText& text) { items.emplace_back(text); }
    void Panel(const UiRect& rect, const Color& color, float cornerRadius);
    // The game's look for a push button and a slider, in each state.
    void Button(const UiRect& rect, const std::string& label, ButtonState state, const Color& color);
    void Slider(const UiRect& rect, float value, ButtonState state, const Color& fill);
};

// Canvas units to pixels for a canvas authored at a reference size: match 0 follows the width,
// 1 the height, in between a blend of both (in log space).
float CanvasScale(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight, float match);

}  // namespace sj
