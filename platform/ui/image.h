#pragma once
// Image: a coloured rectangle or a sprite. With a fill method it shows only the part given by
// its fill amount (0..1): a bar along x or y, or a pie (health bars, cooldowns). Fill origins:
// horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
#include <string>

#include "platform/ui/graphic.h"

namespace sj {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };  // None: the whole image

    std::string sprite;  // a sprite's name; empty draws the plain colour
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Always within 0..1, whatever was set (scene data included).
    float fillAmount() const;
    void SetFillAmount(float amount);

private:
    friend void Register(TypeBuilder<Image>& t);  // image.cpp: its registration names private members
    float fillAmount_ = 1;
};

}  // namespace sj
