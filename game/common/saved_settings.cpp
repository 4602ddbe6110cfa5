/*
 * Carries the volumes and the quality preset between the store and the audio and render settings.
 * Volumes are applied through SavedVolume, which makes any stored number usable, while a quality
 * index is checked against the presets before use.
 */
#include "game/common/saved_settings.h"

#include <algorithm>
#include <cmath>

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_settings.h"

namespace sj {

namespace {

constexpr float kAbsent = -1;

}  // namespace

// Written as a negated test so that a NaN, for which every comparison is false, counts as saved.
bool VolumeSaved(const std::string& key) { return !(Prefs::GetFloat(key, kAbsent) < 0); }

float SavedVolume(const std::string& key) {
    const float v = Prefs::GetFloat(key, 1);
    // NaN is caught first because clamp would pass it through.
    return std::isnan(v) ? 1 : std::clamp(v, 0.0f, 1.0f);
}

void UseSavedVolume(AudioSource& source, const std::string& key) {
    source.group = key == keys::Music ? AudioGroup::Music : AudioGroup::Own;
    source.SetVolume(SavedVolume(key));
}

void ApplySavedEffectsVolume() { AudioListener::SetGroupVolume(AudioGroup::Effects, SavedVolume(keys::Sounds)); }

void SaveQuality(int preset) {
    QualitySettings::SetQualityLevel(preset);
    // Stores the level read back from the settings, not the argument.
    Prefs::SetInt(keys::Quality, QualitySettings::GetQualityLevel());
}

void ApplySavedQuality() {
    const int saved = Prefs::GetInt(keys::Quality, -1);
    if (saved < 0) return;  // never chosen: the default preset stays
    if (saved >= static_cast<int>(QualitySettings::names().size())) {
        Log::Warning("Saved Quality " + std::to_string(saved) + " is not a quality preset; the default stays");
        return;
    }
    QualitySettings::SetQualityLevel(saved);
}

void PrepareSavedProgress() {
    FoldOldBalance();
    ApplySavedQuality();
    ApplySavedEffectsVolume();
}

}  // namespace sj
