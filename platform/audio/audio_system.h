#pragma once
// The engine's audio: keeps every playing AudioSource's clock and makes the sound device
// follow it. The clocks move by the real time each frame reports (Engine::Frame's argument),
// never by the wall clock, so a run driven with fixed frame times plays out the same every
// time, with or without a device. The device is SDL2_mixer, opened once, when the first sound
// must be heard (a run that plays nothing starts no audio thread): the system's sound card,
// else SDL's dummy driver, else none at all (one log line; every source still keeps time, it is
// only unheard).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_capture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/system_access.h"

namespace sj {

class AudioDevice;

class AudioSystem : public EngineSystem, public SystemOf<AudioSystem> {
public:
    // The engine's audio system, added on first use.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // Both open the device if it isn't yet.
    bool hasDevice() const { return Device() != nullptr; }
    std::string driver() const;  // "alsa", "pulseaudio", "dummy", ...; "" when silent
    // Device channels holding a sound, and how many of them are paused (0 when silent).
    int soundingChannels() const;
    int pausedChannels() const;

    // What the device played from StartCapture to StopCapture (nothing without a device).
    void StartCapture();
    AudioCapture StopCapture();

    void AdvanceAudio(float realSeconds) override;  // every sound moves on by the frame's real time
    void EndOfFrame() override;                     // the device plays what the sources now play
    void Shutdown() override;

    // For the sources.
    void Track(AudioSource& source);
    void Silence(const AudioSource& source);

private:
    // One voice of a source on a device channel, and what it was started with.
    struct Sounding {
        RefBase source;
        std::uint64_t voice = 0;
        int channel = -1;  // -1: the device couldn't take it
        bool loop = false;
        bool wholeLoop = false;  // the device loops it by itself
        int pitchKey = 100;
        std::uint64_t seek = 0;
    };
    AudioDevice* Device() const;  // opens it the first time
    void SyncDevice();
    void SyncVoice(const AudioSource& source, const AudioSource::Voice& voice, bool isMain);
    void Halt(std::size_t index);

    Engine& engine_;
    std::vector<Ref<AudioSource>> sources_;  // those with something to play
    std::vector<Sounding> sounding_;
    // Opened on first need, from const questions too.
    mutable std::unique_ptr<AudioDevice> device_;
    mutable bool deviceTried_ = false;
    bool shutDown_ = false;
};

}  // namespace sj
