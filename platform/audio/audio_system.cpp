/*
 * Makes the device's channels follow the clocks of the tracked sources. AdvanceAudio moves the
 * clocks, drops sources with nothing left to play and syncs; EndOfFrame syncs again for what
 * changed during the frame. The link between the two sides is sounding_, which records for each
 * voice id its channel and the settings it was started with. The sources hold the truth: a sync
 * halts, starts or adjusts channels to match them and never writes back to them.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"

namespace sj {
namespace {

// Rounds to hundredths, so 1.004 and 1.0 share key 100 and so small a change does not restart a
// sound.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * 100.0f)); }

}  // namespace


AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() = default;

AudioDevice* AudioSystem::Device() const {
    if (!deviceTried_ && !shutDown_) {
        // Set before the attempt, so a failed opening is not repeated every frame and the warning
        // is logged once.
        deviceTried_ = true;
        std::string why;
        device_ = AudioDevice::Open(why);
        if (!device_) Log::Warning("Audio: no sound device could be opened (" + why + "); the game plays silently");
    }
    return device_.get();
}

void AudioSystem::StartCapture() {
    if (AudioDevice* device = Device()) device->StartCapture();
}

AudioCapture AudioSystem::StopCapture() {
    // Uses device_ rather than Device(), so that ending a capture never opens a device.
    return device_ ? device_->StopCapture() : AudioCapture{};
}

std::string AudioSystem::driver() const { return Device() ? device_->driver() : std::string(); }

int AudioSystem::soundingChannels() const {
    if (!device_) return 0;
    return static_cast<int>(std::count_if(sounding_.begin(), sounding_.end(),
                                          [&](const Sounding& s) { return device_->Sounding(s.channel); }));
}

int AudioSystem::pausedChannels() const {
    if (!device_) return 0;
    return static_cast<int>(std::count_if(sounding_.begin(), sounding_.end(), [&](const Sounding& s) {
        return device_->Sounding(s.channel) && device_->Paused(s.channel);
    }));
}

void AudioSystem::Track(AudioSource& source) {
    if (shutDown_) return;
    for (const Ref<AudioSource>& s : sources_)
        if (s.get() == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::Silence(const AudioSource& source) {
    for (std::size_t i = sounding_.size(); i-- > 0;)
        if (sounding_[i].source.object() == &source) Halt(i);
}

// Erasing moves the later entries down by one, so callers that halt within a loop walk from the
// back.
void AudioSystem::Halt(std::size_t index) {
    if (device_) device_->Halt(sounding_[index].channel);
    sounding_.erase(sounding_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::AdvanceAudio(float realSeconds) {
    // The time since the last frame: sounds started in that frame have played for it.
    const double seconds = realSeconds;
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    if (!AudioListener::pause())
        for (const Ref<AudioSource>& s : std::vector<Ref<AudioSource>>(sources_))
            if (AudioSource* source = s.get()) source->Advance(seconds);
    // A paused source still has playing_ set or one-shots left, so it stays tracked and can resume
    // without another Track.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s || !(s->playing_ || !s->oneShots_.empty()); });
    SyncDevice();  // what ran out stops sounding now, not at the end of the frame
}

void AudioSystem::EndOfFrame() { SyncDevice(); }

void AudioSystem::Shutdown() {
    // The channels are halted while the device still exists. The flag set at the end then keeps
    // Track and Device() from starting anything again.
    for (std::size_t i = sounding_.size(); i-- > 0;) Halt(i);
    sources_.clear();
    device_.reset();
    shutDown_ = true;
}

// Runs in two passes: unwanted voices are halted first, so their channels are given up before new
// voices ask for one.
void AudioSystem::SyncDevice() {
    // Nothing has ever needed the device: it stays closed.
    if (!device_ && (sources_.empty() || !Device())) return;
    // Voices the sources no longer play.
    for (std::size_t i = sounding_.size(); i-- > 0;) {
        // The cast holds because SyncVoice, which makes these entries, stores only AudioSources in
        // them.
        const auto* source = static_cast<const AudioSource*>(sounding_[i].source.object());
        bool wanted = false;
        if (source && !source->IsDestroyed()) {
            // Compares ids, not clips: the same clip played again is a new voice, and its old
            // channel must stop.
            wanted = source->playing_ && source->main_.id == sounding_[i].voice;
            for (const AudioSource::Voice& v : source->oneShots_) wanted = wanted || v.id == sounding_[i].voice;
        }
        if (!wanted) Halt(i);
    }
    for (const Ref<AudioSource>& s : sources_) {
        const AudioSource* source = s.get();
        if (!source || source->IsDestroyed()) continue;
        if (source->playing_) SyncVoice(*source, source->main_, true);
        for (const AudioSource::Voice& v : source->oneShots_) SyncVoice(*source, v, false);
    }
}

void AudioSystem::SyncVoice(const AudioSource& source, const AudioSource::Voice& voice, bool isMain) {
    const AudioClip* clip = voice.clip.get();
    if (!clip) return;
    const bool loop = isMain && source.loop;
    const float pitch = source.EffectivePitch();
    // SetTime moves only the main sound, so one-shots keep 0 and are not restarted by a seek.
    const std::uint64_t seek = isMain ? source.seekCount_ : 0;
    auto it = std::find_if(sounding_.begin(), sounding_.end(), [&](const Sounding& s) { return s.voice == voice.id; });
    if (it != sounding_.end()) {
        // Mixer channels can't change their loop or speed, or seek: start such a voice again
        // where its clock is. A loop resumed mid-clip is started whole once that part ends.
        const bool restart = it->loop != loop || it->pitchKey != PitchKey(pitch) || it->seek != seek ||
                             (loop && !it->wholeLoop && !device_->Sounding(it->channel));
        if (restart) {
            Halt(static_cast<std::size_t>(it - sounding_.begin()));
            it = sounding_.end();
        }
    }
    // For example, volume 0.5, group 0.8, listener 1 and scale 0.5 give a gain of 0.2.
    const float gain = pitch <= 0 ? 0.0f : source.heardVolume() * voice.volumeScale;
    // A paused channel still counts as playing in the mixer: ask it about pausing separately.
    const bool paused = AudioListener::pause() || source.paused_;
    if (it == sounding_.end()) {
        if (paused) return;  // its clock stands still: it starts on the device once resumed
        Sounding s;
        s.source = RefBase(&source);
        s.voice = voice.id;
        s.loop = loop;
        // Only a loop begun at 0 is left to the device to repeat. One begun at 0.5 s of a 2 s clip
        // plays its last 1.5 s, falls silent, and is then caught by the restart test above.
        s.wholeLoop = loop && voice.position == 0;
        s.pitchKey = PitchKey(pitch);
        s.seek = seek;
        s.channel = device_->Start(*clip, pitch, voice.position, loop, gain);
        // Recorded even when the channel is -1, so a voice the device refused is not tried again
        // at each sync unless a restart is due.
        sounding_.push_back(s);
        return;
    }
    const int channel = it->channel;
    if (channel < 0) return;
    device_->SetGain(channel, gain);
    if (device_->Paused(channel) != paused) device_->SetPaused(channel, paused);
}

}  // namespace sj
