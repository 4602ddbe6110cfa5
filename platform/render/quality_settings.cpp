/*
 * Keeps the chosen preset as one shared index into the preset list and turns it back into a preset
 * on request. Setting a level only stores the index; the render system notices the difference at
 * its next draw and passes the preset on.
 */
#include "platform/render/quality_settings.h"

#include "platform/core/log.h"
#include "platform/core/math.h"

namespace sj {

int QualitySettings::GetQualityLevel() { return level_; }

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    const int last = static_cast<int>(QualityPresets().size()) - 1;
    // With the six presets last is 5, so 9 becomes 5 and -1 becomes 0.
    const int clamped = Mathf::Clamp(index, 0, last);
    if (clamped != index)
        Log::Warning("quality: there is no level " + std::to_string(index) + "; using " + std::to_string(clamped) + " (\"" +
                     QualityPresets()[clamped].name + "\")");
    level_ = clamped;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityPreset& p : QualityPresets()) out.push_back(p.name);
    return out;
}

const QualityPreset& QualitySettings::current() { return GetQualityPreset(level_); }

}  // namespace sj
