/*
 * Holds one shared instance and routes music and effects to its two sources. Enabling claims the
 * shared reference if it is empty, then applies the saved volumes. Both playback methods do
 * nothing when their source is unset.
 */
#include "game/util/utility_manager.h"

#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<UtilityManager>("UtilityManager", [](auto& t) {
    t.Field("musicSource", &UtilityManager::musicSource);
    t.Field("soundsfx", &UtilityManager::soundsfx);
    t.Field("menubgSfx", &UtilityManager::menubgSfx);
    t.Field("GameplaySfx", &UtilityManager::GameplaySfx);
    t.Field("clicksfx", &UtilityManager::clicksfx);
    t.Field("backsfx", &UtilityManager::backsfx);
    t.Field("Claimsfx", &UtilityManager::Claimsfx);
    t.Field("nextSfx", &UtilityManager::nextSfx);
    t.Field("openpanelSfx", &UtilityManager::openpanelSfx);
    t.Field("powerUpsSfx", &UtilityManager::powerUpsSfx);
    t.Field("LevelWin", &UtilityManager::LevelWin);
    t.Field("LevelFail", &UtilityManager::LevelFail);
});

void UtilityManager::OnEnable() {
    // The first manager serves the whole run; the copy that comes with a later load of its scene
    // goes. The live one being enabled again must not count as a copy of itself.
    if (!instance.get())
        instance = Ref<UtilityManager>(this);
    else if (instance.get() != this)
        sj::Destroy(gameObject());
    DontDestroyOnLoad(gameObject());
    // A copy fails this test, so only the registered instance sets volumes, and it does so again
    // each time it is enabled.
    if (instance.get() == this) ApplySavedVolumes();
}

void UtilityManager::playSoundsfx(const Ref<AudioClip>& soundclip) {
    if (soundsfx) soundsfx->PlayOneShot(soundclip);
}

void UtilityManager::PlaybgMusic(const Ref<AudioClip>& _musicClip, float _volume) {
    if (!musicSource) return;
    // The clip is assigned before Play so that the new track starts, not the previous one.
    musicSource->clip = _musicClip;
    musicSource->Play();
    musicSource->loop = true;
    musicSource->SetVolume(_volume);
}

void UtilityManager::ApplySavedVolumes() {
    // Each source is checked separately: with only one assigned, that one still gets its volume,
    // and the other effects are updated either way.
    if (musicSource) UseSavedVolume(*musicSource, keys::Music);
    if (soundsfx) UseSavedVolume(*soundsfx, keys::Sounds);
    ApplySavedEffectsVolume();
}

}  // namespace sj
