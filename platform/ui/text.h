#pragma once
// Text: a run of text in its rectangle, aligned to one of nine anchors, wrapped at words. Text
// that would not fit its rectangle at fontSize is drawn smaller, down to minFontSize. Disabling
// the behaviour hides it.
#include <string>

#include "platform/ui/graphic.h"

namespace sj {

class Text : public Graphic {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string text;
    int fontSize = 14;  // canvas units
    int minFontSize = 0;  // the smallest it shrinks to; 0: half of fontSize
    Anchor alignment = Anchor::UpperLeft;

    Text() { color = Color(0.196f, 0.196f, 0.196f); }
    // The smallest size it may be drawn at, in canvas units.
    float SmallestFontSize() const;
};

}  // namespace sj
