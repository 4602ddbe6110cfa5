#pragma once
// AudioClip: a sound held in memory as interleaved float samples within [-1, 1], mono or
// stereo. Clips are made by our own code (the procedural sounds) and never change once made,
// so the audio system may keep device-ready copies of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sj {

class AudioClip : public Object {
public:
    // nullptr with `error` set when the samples can't make a clip: channels other than 1 or 2,
    // a frequency outside 1..384000 Hz, no samples, a count that isn't whole frames, or a
    // sample that isn't a finite number. Float samples beyond [-1, 1] are clipped to it.
    static std::unique_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency, std::string& error);
    static std::unique_ptr<AudioClip> FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency, std::string& error);
    // A clip whose samples `make` produces the first time anything asks for them (samples,
    // length, data): a synthesised sound costs nothing until it is played. The shape is checked
    // now; samples that turn out not to fit are logged and leave one silent frame.
    static std::unique_ptr<AudioClip> OnFirstUse(std::string name, int channels, int frequency,
                                                 std::function<std::vector<float>()> make, std::string& error);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(data().size()) / channels_; }  // frames, per channel
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const {  // interleaved
        if (make_) Make();
        return data_;
    }

    std::string DebugName() const override { return name_ + " (AudioClip)"; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    void Make() const;
    std::string name_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;  // empty once made
    int channels_;
    int frequency_;
};

}  // namespace sj
