#pragma once
// AudioSource: plays clips from its object. One main sound at a time (Play/Stop/Pause/UnPause,
// optionally looping) and any number of one-shots layered over it (PlayOneShot), all through
// the engine's AudioSystem. A source without a clip, or on an inactive object, does nothing and
// says nothing. Deactivating, disabling or destroying the source stops everything it plays.
//
// Playback time is real time (not scaled by the time scale) as the engine's frames report it,
// so a paused game (time scale 0) still plays its menu sounds; AudioListener::pause holds them.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_group.h"
#include "platform/core/behaviour.h"

namespace sj {

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;     // what Play() starts; a change takes effect at the next Play()
    bool loop = false;       // may change while playing
    bool playOnAwake = true; // plays `clip` each time the source becomes enabled and active
    bool mute = false;
    float pitch = 1;         // playback speed, 0..3 (0 holds the sound still and silent)
    AudioGroup group = AudioGroup::Effects;

    float volume() const;  // always within 0..1, whatever was set (scene data included)
    void SetVolume(float volume);
    // As loud as it is heard: `volume` times its group's and the listener's volume (0 when muted).
    float heardVolume() const;

    void Play();  // from the start of `clip`, replacing the main sound
    void Stop();  // the main sound and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);

    // The main sound or a one-shot sounds (held by the global pause counts; Pause() does not).
    bool isPlaying() const;
    // Seconds into the main sound's clip (0 when none).
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void Register(TypeBuilder<AudioSource>& t);  // audio_source.cpp: its registration names private members
    friend class AudioSystem;
    struct Voice {
        std::uint64_t id = 0;  // a new id is a new start for the device
        Ref<AudioClip> clip;
        double position = 0;   // seconds into the clip
        float volumeScale = 1;
    };
    bool Ready() const;
    float EffectivePitch() const;
    // Moves every sound on by `seconds` of real time; ends those that ran out.
    void Advance(double seconds);

    float volume_ = 1;
    bool playing_ = false, paused_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
    std::uint64_t seekCount_ = 0;  // SetTime moves the device's sound too
};

}  // namespace sj
