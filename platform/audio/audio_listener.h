#pragma once
// AudioListener: the settings that apply to every sound at once. `pause` holds every source
// where it is (and keeps new sounds waiting) until it is lifted; `volume` scales them all, and
// a group's volume every source in that group, those made later included. All are class-wide:
// a reset of class-wide values brings back unpaused, every volume 1.
#include "platform/audio/audio_group.h"
#include "platform/core/class_wide.h"

namespace sj {

class AudioListener {
public:
    static bool pause() { return pause_; }
    static void SetPause(bool paused) { pause_ = paused; }
    static float volume() { return volume_; }
    static void SetVolume(float volume);  // clamped to 0..1; NaN is 0
    static float groupVolume(AudioGroup group);  // always 1 for AudioGroup::Own
    static void SetGroupVolume(AudioGroup group, float volume);  // clamped as SetVolume

private:
    static inline ClassWide<bool> pause_{false};
    static inline ClassWide<float> volume_{1.0f};
    static inline ClassWide<float> effectsVolume_{1.0f};
    static inline ClassWide<float> musicVolume_{1.0f};
};

}  // namespace sj
