#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

TEST(AudioClip, KeepsItsShapeAndLength) {
    std::string error;
    auto stereo = AudioClip::FromInt16("pair", {0, 0, 32767, -32768, 16384, -16384}, 2, 3, error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_FLOAT_EQ(stereo->data()[2], 1.0f);
    EXPECT_FLOAT_EQ(stereo->data()[3], -1.0f);  // the one int16 value below -32767 still fits

    auto loud = AudioClip::FromFloat("loud", {2.0f, -3.0f, 0.5f}, 1, 44100, error);
    ASSERT_TRUE(loud) << error;
    EXPECT_EQ(loud->data(), (std::vector<float>{1.0f, -1.0f, 0.5f}));  // clipped as a device would
}

TEST(AudioClip, BadSamplesAreRefusedWithAReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::vector<float> samples;
        int channels, frequency;
        const char* says;
    };
    const Case cases[] = {
        {{0, 0}, 3, 22050, "channels must be 1 or 2, got 3"},
        {{0, 0}, 0, 22050, "channels must be 1 or 2, got 0"},
        {{0, 0}, 1, 0, "frequency must be 1..384000 Hz, got 0"},
        {{0, 0}, 1, 1000000, "frequency must be 1..384000 Hz"},
        {{}, 1, 22050, "no samples"},
        {{0, 0, 0}, 2, 22050, "3 samples are not whole frames of 2 channels"},
        {{0, nan}, 1, 22050, "sample 1 is not a finite number"},
        {{inf}, 1, 22050, "sample 0 is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string error;
        EXPECT_EQ(AudioClip::FromFloat("bad", c.samples, c.channels, c.frequency, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("\"bad\""), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::FromInt16("odd", {1, 2, 3}, 2, 22050, error), nullptr);
    EXPECT_NE(error.find("not whole frames"), std::string::npos) << error;
}

TEST(ProceduralSounds, HaveTheirLengthsAndStayWithinRange) {
    const std::pair<const char*, float> sounds[] = {
        {"bite", 0.25f},   {"splash", 0.8f},    {"roar", 1.5f},      {"growl", 1.0f},      {"eat", 0.4f},
        {"coin", 0.35f},   {"click", 0.06f},    {"back", 0.12f},     {"next", 0.15f},      {"open_panel", 0.25f},
        {"power_up", 0.6f}, {"scream", 1.0f},   {"death", 1.2f},     {"level_win", 1.2f},  {"level_fail", 1.2f},
        {"footsteps", 1.0f}, {"swim", 1.6f},    {"music_menu", 8.0f}, {"music_level", 6.4f},
    };
    for (const auto& [name, seconds] : sounds) {
        SCOPED_TRACE(name);
        const auto clip = MakeSound(name);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), seconds, 1.0 / clip->frequency());
        float peak = 0;
        for (float v : clip->data()) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.5f);  // heard, not a silent buffer
        // One-shots fade in and out; loops meet themselves without a jump.
        const float first = clip->data().front(), last = clip->data().back();
        EXPECT_LT(std::abs(last - first), 0.25f);
    }
    EXPECT_EQ(MakeSound("not a sound"), nullptr);
}

TEST(ProceduralSounds, AreRegisteredOnceAsAssets) {
    Assets::Clear();
    LogCapture log;
    RegisterAudioAssets();
    RegisterAudioAssets();  // adds only what is missing: no duplicate-name complaints
    EXPECT_TRUE(log.Lines().empty());
    const AudioClip* bite = Assets::Find<AudioClip>("bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->name(), "bite");
    EXPECT_NE(Assets::Find<AudioClip>("music_level"), nullptr);
    Assets::Clear();
}

}  // namespace
}  // namespace sj
