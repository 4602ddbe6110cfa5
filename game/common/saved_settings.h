#pragma once
// The player's settings as saved: the two volumes and the quality preset, read the same way by
// every scene, and what the program does with the saved progress when it starts.
#include <string>

#include "platform/audio/audio_source.h"

namespace sj {

// A saved volume ("Music", "Sounds") from 0 to 1; full volume when nothing is saved yet, and a
// value out of range (an edited store) taken as the nearest one.
float SavedVolume(const std::string& key);
bool VolumeSaved(const std::string& key);

// A source the settings set directly: at the saved volume of `key`, and out of the effects
// group so that "Sounds" does not scale it a second time (a "Music" source joins the music group).
void UseSavedVolume(AudioSource& source, const std::string& key);
// The saved "Sounds" on every effect, on scene objects, copied or yet to come.
void ApplySavedEffectsVolume();

// The quality preset chosen in the settings panel ("Quality"), and putting it in use; a saved
// index outside the presets is left alone, with a log line.
void SaveQuality(int preset);
void ApplySavedQuality();

// At start: the old second balance folded into "Cash" (coin_balance.h), the saved quality used.
void PrepareSavedProgress();

}  // namespace sj
