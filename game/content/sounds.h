#pragma once
// The game's sounds, made by our own synthesis and added to the asset registry under their
// names so that scene data can point at them ({"asset": "bite"}). Calling it again adds only
// what is missing; each registered sound is synthesised when first played. Mono, 22050 Hz;
// lengths in seconds:
//   effects  "bite" 0.25, "splash" 0.8, "roar" 1.5, "growl" 1.0, "eat" 0.4, "coin" 0.35,
//            "click" 0.06, "back" 0.12, "next" 0.15, "open_panel" 0.25, "power_up" 0.6,
//            "scream" 1.0, "death" 1.2, "level_win" 1.2, "level_fail" 1.2
//   loops    "footsteps" 1.0, "swim" 1.6, "swamp" 6.0 (the swamp's ambience), "music_menu" 8.0,
//            "music_level" 6.4
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sj {

void RegisterSounds();
// One of the sounds above, freshly made (nullptr for another name).
std::unique_ptr<AudioClip> MakeSound(const std::string& name);

}  // namespace sj
