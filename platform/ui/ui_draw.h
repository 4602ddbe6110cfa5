#pragma once
// The UI's own draw list, what the renderer needs to draw it as plain data: every graphic of
// every active canvas, in draw order (later over earlier). The UI gathers it; the renderer only
// translates it (sprite names to textures, y up to y down) and never walks UI components.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sj {

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect rect;         // screen pixels (a world canvas: its units), origin bottom left, y up
    float scale = 1;   // pixels per canvas unit (font size x scale = pixels)
    Color color;       // the graphic's colour x its button's state tint x canvas-group alpha
    int sortingOrder = 0;  // of its canvas

    // Image.
    std::string sprite;
    Image::FillMethod fillMethod = Image::FillMethod::None;  // None: the whole image
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // within the method's range
    bool fillClockwise = true;

    // Text.
    std::string text;
    int fontSize = 14;  // canvas units
    float minFontSize = 7;  // canvas units: it may be drawn this small to fit its rect
    Text::Anchor alignment = Text::Anchor::UpperLeft;

    // The button or slider this graphic shows, if any.
    bool selectable = false;
    SelectionState state = SelectionState::Normal;
};

// Replaces `out` with this frame's items of the screen-space canvases.
void CollectUiDraw(std::vector<UiDrawItem>& out);

// One world-space canvas: where it stands and its items, in canvas units about its pivot (y up).
struct UiWorldCanvasDraw {
    Matrix4x4 world;
    std::vector<UiDrawItem> items;
};

// Replaces `out` with this frame's world-space canvases that draw anything.
void CollectWorldUiDraw(std::vector<UiWorldCanvasDraw>& out);

}  // namespace sj
