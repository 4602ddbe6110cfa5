#pragma once
// What the renderer needs to draw the UI, as plain data: every graphic of every active
// screen-space canvas, in draw order (later over earlier).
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
    Rect rect;         // screen pixels, origin bottom left, y up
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

// Replaces `out` with this frame's items.
void CollectUiDraw(std::vector<UiDrawItem>& out);

}  // namespace sj
