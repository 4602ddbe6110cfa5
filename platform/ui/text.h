#pragma once
// Text: a run of text in its rectangle, aligned to one of nine anchors. Disabling the behaviour
// hides it.
#include <string>

#include "platform/ui/graphic.h"

namespace sj {

class Text : public Graphic {
public:
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string text;
    int fontSize = 14;  // canvas units
    Anchor alignment = Anchor::UpperLeft;

    Text() { color = Color(0.196f, 0.196f, 0.196f); }
};

}  // namespace sj
