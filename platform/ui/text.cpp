/*
 * Registers Text and its anchor names for scene data and works out the smallest size a text may
 * shrink to.
 */
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<Text>("Text", [](auto& t) {
    // The layout check takes column and row from these numbers (value % 3, value / 3), so their
    // order matters.
    RegisterEnum<Text::Anchor>("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                                              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                              {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
    t.template Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("minFontSize", &Text::minFontSize);
    t.Field("alignment", &Text::alignment);
});

float Text::SmallestFontSize() const {
    if (minFontSize <= 0) return static_cast<float>(fontSize) * 0.5f;
    // A minimum above fontSize is capped: 20 with a fontSize of 14 gives 14.
    return static_cast<float>(std::min(minFontSize, fontSize));
}

}  // namespace sj
