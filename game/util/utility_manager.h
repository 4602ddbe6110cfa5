#pragma once
// UtilityManager: the game's one audio player, made once per run: music on one source, effects
// layered on another, and the shared clips every screen plays. A later copy (the menu scene
// loaded again, or a scene started directly) removes itself. Both sources play at the volumes
// the player saved.
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class AudioClip;
class AudioSource;

class UtilityManager : public Behaviour {
public:
    static inline ClassWide<Ref<UtilityManager>> instance;

    Ref<AudioSource> musicSource;
    Ref<AudioSource> soundsfx;
    Ref<AudioClip> menubgSfx;
    Ref<AudioClip> GameplaySfx;
    Ref<AudioClip> clicksfx;
    Ref<AudioClip> backsfx;
    Ref<AudioClip> Claimsfx;
    Ref<AudioClip> nextSfx;
    Ref<AudioClip> openpanelSfx;
    Ref<AudioClip> powerUpsSfx;
    Ref<AudioClip> LevelWin;
    Ref<AudioClip> LevelFail;

    void OnEnable() override;

    void playSoundsfx(const Ref<AudioClip>& soundclip);
    void PlaybgMusic(const Ref<AudioClip>& _musicClip, float _volume);
    // The saved "Music" and "Sounds" volumes on the two sources (full when none is saved yet),
    // and "Sounds" on every other effect.
    void ApplySavedVolumes();
};

}  // namespace sj
