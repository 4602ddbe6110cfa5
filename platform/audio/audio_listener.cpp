/*
 * Limits the global volume; NaN is tested apart because it fails ordering comparisons.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/math.h"

namespace sj {

void AudioListener::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

}  // namespace sj
