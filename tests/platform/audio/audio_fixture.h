#pragma once
// A running engine with its audio system on SDL's dummy driver (unless the run names another),
// and clips made to measure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sj {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the speakers of whoever runs the tests
        ClassWideBase::ResetAll();
        engine = std::make_unique<Engine>();
        audio = &AudioSystem::Of(*engine);
    }
    void TearDown() override {
        engine.reset();
        ClassWideBase::ResetAll();
    }

    // A quiet sine of that many seconds at 22050 Hz.
    AudioClip* Tone(float seconds, int channels = 1) {
        const int frames = static_cast<int>(std::lround(seconds * 22050));
        std::vector<float> samples(static_cast<std::size_t>(frames * channels));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.2f * std::sin(0.05f * static_cast<float>(i));
        std::string error;
        clips.push_back(AudioClip::FromFloat("tone", std::move(samples), channels, 22050, error));
        EXPECT_TRUE(clips.back()) << error;
        return clips.back().get();
    }

    // A source on its own object that doesn't start by itself.
    AudioSource& Source(AudioClip* clip = nullptr) {
        GameObject& o = engine->CreateObject("Speaker");
        auto& s = o.AddComponent<AudioSource>();
        s.playOnAwake = false;
        s.clip = clip;
        return s;
    }

    void Frames(int n, double seconds = 0.1) { engine->RunFrames(n, seconds); }

    std::vector<std::unique_ptr<AudioClip>> clips;  // outlive the engine: declared first
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
};

}  // namespace sj
