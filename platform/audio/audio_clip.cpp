/*
 * Builds audio clips from float or 16-bit samples, or from a function that is run on first use.
 * The factories check the shape before they construct anything and report a failure through error
 * and a null result. A deferred clip is checked twice: its channels and frequency at creation,
 * then its real samples in Make, which data() triggers. By then no caller is there to take an
 * error, so Make logs it and falls back to silence.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace sj {
namespace {

// The channel test must come first, since the last test divides by channels. In stereo, 5 samples
// fail and 6 make 3 frames.
bool CheckShape(const std::string& name, std::size_t count, int channels, int frequency, std::string& error) {
    const std::string what = "audio clip \"" + name + "\": ";
    if (channels != 1 && channels != 2) {
        error = what + "channels must be 1 or 2, got " + std::to_string(channels);
    } else if (frequency < 1 || frequency > 384000) {
        error = what + "frequency must be 1..384000 Hz, got " + std::to_string(frequency);
    } else if (count == 0) {
        error = what + "no samples";
    } else if (count % static_cast<std::size_t>(channels) != 0) {
        error = what + std::to_string(count) + " samples are not whole frames of " + std::to_string(channels) +
                " channels";
    } else {
        return true;
    }
    return false;
}

// Clips float samples to [-1, 1]; false with `error` at the first one that isn't finite.
bool CheckSamples(const std::string& name, std::vector<float>& samples, std::string& error) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // This has to precede the clamp, which would turn an infinity into 1 or -1 and hide it.
        if (!std::isfinite(samples[i])) {
            error = "audio clip \"" + name + "\": sample " + std::to_string(i) + " is not a finite number";
            return false;
        }
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency, std::string& error) {
    if (!CheckShape(name, samples.size(), channels, frequency, error)) return nullptr;
    if (!CheckSamples(name, samples, error)) return nullptr;
    // Plain new is used because the constructor is private and std::make_unique couldn't reach it.
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency, std::string& error) {
    if (!CheckShape(name, samples.size(), channels, frequency, error)) return nullptr;
    std::vector<float> data(samples.size());
    // 32767 becomes 1, while -32768 becomes about -1.00003 and is raised to -1. Integers are
    // always finite, so CheckSamples isn't needed.
    for (std::size_t i = 0; i < samples.size(); ++i) data[i] = std::max(-1.0f, samples[i] / 32767.0f);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

// One frame's worth of samples is passed as the count, so only channels and frequency can fail the
// check. The max keeps a negative channel count from being cast to a huge size.
std::unique_ptr<AudioClip> AudioClip::OnFirstUse(std::string name, int channels, int frequency,
                                                 std::function<std::vector<float>()> make, std::string& error) {
    // The shape as far as it is known before the samples are.
    if (!CheckShape(name, static_cast<std::size_t>(std::max(channels, 1)), channels, frequency, error)) return nullptr;
    auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, frequency));
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::Make() const {
    // make_ is emptied before the call, so the function runs once even if it asks this clip for
    // its data; such a request sees an empty list.
    const auto make = std::exchange(make_, nullptr);
    std::vector<float> samples = make();
    std::string error;
    if (CheckShape(name_, samples.size(), channels_, frequency_, error) && CheckSamples(name_, samples, error)) {
        data_ = std::move(samples);
    } else {
        Log::Error(error + "; the clip is silent");
        // One zero per channel keeps samples() at 1 instead of 0.
        data_.assign(static_cast<std::size_t>(channels_), 0.0f);
    }
}

}  // namespace sj
