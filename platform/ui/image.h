#pragma once
// Image: a coloured rectangle or a sprite. Filled, it shows only the part given by its fill
// amount (0..1): a bar along x or y, or a pie (health bars, cooldowns). Fill origins:
// horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
#include <string>

#include "platform/ui/graphic.h"

namespace sj {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // a sprite's name; empty draws the plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Always within 0..1, whatever was set (scene data included).
    float fillAmount() const;
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
    static const bool registered_;
};

}  // namespace sj
