#pragma once
// The sound device behind the AudioSystem: SDL2_mixer channels playing device-ready copies of
// clips. Internal to the audio module; nothing here keeps game state, it only sounds.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_capture.h"
#include "platform/audio/audio_clip.h"

namespace sj {

class AudioDevice {
public:
    // The first device that opens: the system's default, else SDL's dummy driver (which plays
    // in real time into nothing, as on a machine without a sound card). nullptr and `why` when
    // neither opens.
    static std::unique_ptr<AudioDevice> Open(std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& driver() const { return driver_; }

    // Starts `clip` at `offset` seconds into it, at `pitch`; looping only from the clip's start
    // (a loop resumed mid-clip plays to its end once and is started again whole by the caller).
    // The channel, or -1 when the clip can't be sounded.
    int Start(const AudioClip& clip, float pitch, double offset, bool loop, float gain);
    void Halt(int channel);
    bool Sounding(int channel) const;  // holds a sound, paused or not
    bool Paused(int channel) const;
    void SetPaused(int channel, bool paused);
    void SetGain(int channel, float gain);

    // What reached the device's output since the capture began.
    void StartCapture();
    AudioCapture StopCapture();

    // Every voice is mixed this much below its own volume, so that music and two effects at
    // full volume together still stay below full scale (each clip peaks at 0.9 at most).
    static constexpr float kHeadroom = 0.35f;

private:
    struct Converted;
    struct Slot {
        bool busy = false;
        void* offsetChunk = nullptr;  // a Mix_Chunk into the middle of `sound`
        std::shared_ptr<Converted> sound;
    };
    struct Cached {
        RefBase clip;  // reads null once the clip is gone
        std::shared_ptr<Converted> sound;
    };
    AudioDevice(std::string driver, int frequency, unsigned format, int channels);
    std::shared_ptr<Converted> Sound(const AudioClip& clip, int pitchKey);
    int FreeChannel();
    void Release(Slot& slot);

    std::string driver_;
    int frequency_;
    unsigned format_;
    int channels_;
    std::vector<Slot> slots_;
    std::map<std::pair<int, int>, Cached> cache_;  // by clip instance id and pitch in hundredths
};

}  // namespace sj
