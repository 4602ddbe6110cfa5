/*
 * Stores the class-wide volumes after bringing them into 0..1, so that sources can multiply them
 * together without checking for NaN or range again.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/math.h"

namespace sj {

namespace {
float Clean(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }
}  // namespace

void AudioListener::SetVolume(float volume) { volume_ = Clean(volume); }

float AudioListener::groupVolume(AudioGroup group) {
    switch (group) {
        case AudioGroup::Effects: return effectsVolume_;
        case AudioGroup::Music: return musicVolume_;
        case AudioGroup::Own: break;
    }
    return 1;
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    // Own matches neither line, so setting it changes nothing.
    if (group == AudioGroup::Effects) effectsVolume_ = Clean(volume);
    if (group == AudioGroup::Music) musicVolume_ = Clean(volume);
}

}  // namespace sj
