#pragma once
// QualitySettings: the quality preset in use, switchable while the game runs (a settings
// button picks one by index). The renderer applies it from the next frame on.
#include <string>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/render/quality.h"

namespace sj {

class QualitySettings {
public:
    static int GetQualityLevel();
    // An index outside the list is clamped into it, with a log line.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static const QualityPreset& current();

private:
    static inline ClassWide<int> level_{3};  // "High": shadows, and 60 frames a second in software
};

}  // namespace sj
