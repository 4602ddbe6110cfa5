/*
 * Registers Image and guards its fill amount on both sides: SetFillAmount cleans what it stores,
 * and fillAmount cleans again on reading, because scene data writes the field directly.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace sj {
namespace {

// NaN fails every comparison, so it is turned into 0 before the clamp; 1.7 gives 1.
float Clean(float amount) { return std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

}  // namespace

static const bool registered = RegisterComponent<Image>("Image");

void Register(TypeBuilder<Image>& t) {
    RegisterEnum<Image::FillMethod>("FillMethod", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillAmount", &Image::fillAmount_);
    t.Op("SetFillAmount", &Image::SetFillAmount);
}

float Image::fillAmount() const { return Clean(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = Clean(amount); }

}  // namespace sj
