/*
 * Keeps the playback clocks of a source's main sound and one-shots; apart from Stop, nothing here
 * makes a channel change at once. Play and PlayOneShot give a voice a fresh id and hand the source
 * to the AudioSystem, which calls Advance each frame and matches device channels to voices by id.
 * SetTime, pausing, volume and pitch only change state that the system reads at its next sync.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace sj {
namespace {

// Frame times add up in binary fractions: ten frames of 0.1 s end a one-second clip.
constexpr double kEndSlack = 1e-9;

// Ids start at 1, so the 0 of an empty Voice never equals that of a started one.
std::uint64_t NextVoiceId() {
    static std::uint64_t next = 0;
    return ++next;
}

double LengthOf(const AudioClip& clip) { return static_cast<double>(clip.samples()) / clip.frequency(); }

float Clean(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

}  // namespace

static const bool registered = RegisterComponent<AudioSource>("AudioSource");

void Register(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("volume", &AudioSource::volume_);
    t.Field("group", &AudioSource::group);
    t.Op("Play", &AudioSource::Play);
    t.Op("Stop", &AudioSource::Stop);
    t.Op("Pause", &AudioSource::Pause);
    t.Op("UnPause", &AudioSource::UnPause);
    t.Op("SetVolume", &AudioSource::SetVolume);
}

float AudioSource::volume() const { return Clean(volume_); }
void AudioSource::SetVolume(float volume) { volume_ = Clean(volume); }

float AudioSource::heardVolume() const {
    return mute ? 0.0f : volume() * AudioListener::groupVolume(group) * AudioListener::volume();
}

float AudioSource::EffectivePitch() const { return std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, 3.0f); }

bool AudioSource::Ready() const {
    return isActiveAndEnabled() && !gameObject().IsTemplate() && !gameObject().engine().tearingDown();
}

void AudioSource::Play() {
    if (!clip || !Ready()) return;
    playing_ = true;
    paused_ = false;
    // Playing again while a sound runs gives it a new id, which is how the system knows to halt
    // the old channel and start afresh.
    main_ = {NextVoiceId(), clip, 0, 1};
    AudioSystem::Of(gameObject().engine()).Track(*this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !Ready()) return;
    // There is no upper limit: a scale of 2 on a heard volume of 0.25 gives a gain of 0.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    oneShots_.push_back({NextVoiceId(), oneShot, 0, scale});
    AudioSystem::Of(gameObject().engine()).Track(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    main_ = {};
    oneShots_.clear();
    if (auto* system = AudioSystem::Find(gameObject().engine())) system->Silence(*this);
}

void AudioSource::Pause() {
    // An idle source ignores the call; otherwise its next one-shot would be held, since
    // PlayOneShot doesn't lift a pause.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::time() const { return playing_ ? static_cast<float>(main_.position) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = main_.clip.get();
    if (!playing_ || !c) return;
    main_.position = std::clamp(std::isnan(seconds) ? 0.0 : static_cast<double>(seconds), 0.0, LengthOf(*c));
    // The position changes every frame anyway, so this count is what tells the system that the
    // channel must be started again.
    ++seekCount_;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    const double step = seconds * EffectivePitch();
    if (playing_) {
        const AudioClip* c = main_.clip.get();
        const double length = c ? LengthOf(*c) : 0;
        main_.position += step;
        if (!c) {
            playing_ = false;
        } else if (main_.position + kEndSlack >= length) {
            // Takes off whole lengths, so a long frame may pass several rounds: at 5 s in a 2 s
            // clip, floor(2.5) is 2 and 1 s remains. An end reached only through the slack would
            // give a tiny negative, hence the max with 0.
            if (loop) main_.position = std::max(0.0, main_.position - length * std::floor((main_.position + kEndSlack) / length));
            else playing_ = false;
        }
        if (!playing_) main_ = {};
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        const AudioClip* c = v.clip.get();
        v.position += step;
        return !c || v.position + kEndSlack >= LengthOf(*c);
    });
    if (!playing_ && oneShots_.empty()) paused_ = false;
}

}  // namespace sj
