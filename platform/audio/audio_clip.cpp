#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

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

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples, int channels,
                                                int frequency, std::string& error) {
    if (!CheckShape(name, samples.size(), channels, frequency, error)) return nullptr;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!std::isfinite(samples[i])) {
            error = "audio clip \"" + name + "\": sample " + std::to_string(i) + " is not a finite number";
            return nullptr;
        }
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, const std::vector<std::int16_t>& samples,
                                                int channels, int frequency, std::string& error) {
    if (!CheckShape(name, samples.size(), channels, frequency, error)) return nullptr;
    std::vector<float> data(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) data[i] = std::max(-1.0f, samples[i] / 32767.0f);
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

}  // namespace sj
