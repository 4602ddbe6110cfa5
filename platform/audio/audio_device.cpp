#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace sj {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 512;

// The kernel lists its sound cards here; no list, or an empty one, means there is none.
bool HasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

bool TryOpen() {
    // Without a card, SDL's ALSA driver fills the terminal with ALSA's complaints before it
    // fails: sound servers (which may play elsewhere) are still tried, ALSA is not.
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !HasSoundCard())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Closing waits for the device's thread to wake from sleeping about three buffers' time;
    // the dummy driver plays into nothing, so a short buffer costs no sound and closes at once.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, dummy ? 128 : 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int PitchKey(float pitch) { return std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 5, 300); }

// The capture's counters, written by the mixer's thread.
std::atomic<long long> gCaptured{0}, gFullScale{0};
std::atomic<int> gPeak{0};

void CountMix(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int n = length / static_cast<int>(sizeof(Sint16));
    long long full = 0;
    int peak = 0;
    for (int i = 0; i < n; ++i) {
        const int v = std::abs(static_cast<int>(samples[i]));
        full += v >= 32767;
        peak = std::max(peak, v);
    }
    gCaptured += n;
    gFullScale += full;
    int seen = gPeak.load();
    while (peak > seen && !gPeak.compare_exchange_weak(seen, peak)) {
    }
}

}  // namespace

struct AudioDevice::Converted {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;  // points into `bytes`: the mixer does not copy
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk);  // also halts any channel still playing it
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& why) {
    bool open = TryOpen();
    if (!open) {
        // No sound card: SDL picked a real driver that can't open. The dummy driver can, and
        // it must win over an SDL_AUDIODRIVER naming the failed one.
        why = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = TryOpen();
        if (!open) {
            why += "; dummy driver: ";
            why += SDL_GetError();
            return nullptr;
        }
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    auto device = std::unique_ptr<AudioDevice>(new AudioDevice(driver ? driver : "", frequency, format, channels));
    Mix_AllocateChannels(kFirstChannels);
    device->slots_.resize(kFirstChannels);
    return device;
}

AudioDevice::AudioDevice(std::string driver, int frequency, unsigned format, int channels)
    : driver_(std::move(driver)), frequency_(frequency), format_(format), channels_(channels) {}

AudioDevice::~AudioDevice() {
    Mix_HaltChannel(-1);
    for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) Halt(ch);
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioDevice::Converted> AudioDevice::Sound(const AudioClip& clip, int pitchKey) {
    const std::pair<int, int> key{clip.GetInstanceID(), pitchKey};
    if (auto it = cache_.find(key); it != cache_.end() && it->second.clip.object() == &clip) return it->second.sound;
    std::erase_if(cache_, [](const auto& e) { return !e.second.clip && e.second.sound.use_count() == 1; });

    // Pitch by resampling: the clip is read as if recorded at a rate scaled by the pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * (pitchKey / 100.0))));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), sourceRate,
                          static_cast<SDL_AudioFormat>(format_), static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    auto sound = std::make_shared<Converted>();
    const int length = static_cast<int>(clip.data().size() * sizeof(float));
    sound->bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(sound->bytes.data(), clip.data().data(), static_cast<std::size_t>(length));
    cvt.buf = sound->bytes.data();
    cvt.len = length;
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    const int converted = cvt.len_cvt - cvt.len_cvt % frameBytes;
    if (converted <= 0) return nullptr;
    sound->bytes.resize(static_cast<std::size_t>(converted));
    sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(converted));
    if (!sound->chunk) return nullptr;
    cache_[key] = {RefBase(&clip), sound};
    return sound;
}

int AudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].busy) return static_cast<int>(i);
    if (slots_.size() >= kMaxChannels) return -1;
    const int first = static_cast<int>(slots_.size());
    const int count = std::min(kMaxChannels, first * 2);
    if (Mix_AllocateChannels(count) != count) return -1;
    slots_.resize(static_cast<std::size_t>(count));
    return first;
}

int AudioDevice::Start(const AudioClip& clip, float pitch, double offset, bool loop, float gain) {
    const int pitchKey = PitchKey(pitch);
    const std::shared_ptr<Converted> sound = Sound(clip, pitchKey);
    if (!sound) return -1;
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    const double deviceSeconds = std::max(0.0, offset) * 100.0 / pitchKey;
    const std::size_t skip = static_cast<std::size_t>(deviceSeconds * frequency_) * static_cast<std::size_t>(frameBytes);
    if (skip >= sound->bytes.size()) return -1;
    const int ch = FreeChannel();
    if (ch < 0) return -1;
    Slot& slot = slots_[static_cast<std::size_t>(ch)];
    Mix_Chunk* chunk = sound->chunk;
    if (skip > 0) {
        chunk = Mix_QuickLoad_RAW(sound->bytes.data() + skip, static_cast<Uint32>(sound->bytes.size() - skip));
        if (!chunk) return -1;
        slot.offsetChunk = chunk;
    }
    slot.busy = true;
    slot.sound = sound;
    SetGain(ch, gain);  // before it starts: no loud first buffer
    if (Mix_PlayChannel(ch, chunk, loop && skip == 0 ? -1 : 0) < 0) {
        Halt(ch);
        return -1;
    }
    return ch;
}

void AudioDevice::Halt(int channel) {
    if (channel < 0 || channel >= static_cast<int>(slots_.size())) return;
    Slot& slot = slots_[static_cast<std::size_t>(channel)];
    Mix_HaltChannel(channel);  // synchronous: the mixer is done with the chunk when it returns
    if (slot.offsetChunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(slot.offsetChunk));
    slot = {};
}

bool AudioDevice::Sounding(int channel) const { return channel >= 0 && Mix_Playing(channel) != 0; }
bool AudioDevice::Paused(int channel) const { return channel >= 0 && Mix_Paused(channel) != 0; }

void AudioDevice::SetPaused(int channel, bool paused) {
    if (channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void AudioDevice::SetGain(int channel, float gain) {
    if (channel < 0) return;
    Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(gain * kHeadroom * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

void AudioDevice::StartCapture() {
    gCaptured = 0;
    gFullScale = 0;
    gPeak = 0;
    // The counting reads 16-bit samples, the format the device is opened with.
    if (format_ == AUDIO_S16SYS) Mix_SetPostMix(CountMix, nullptr);
}

AudioCapture AudioDevice::StopCapture() {
    Mix_SetPostMix(nullptr, nullptr);  // waits for the mixer: the counters are final
    return {gCaptured.load(), gFullScale.load(), static_cast<float>(gPeak.load()) / 32767.0f};
}

}  // namespace sj
