// The game's sounds, made by our own synthesis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/content/sounds.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

TEST(ProceduralSounds, HaveTheirLengthsAndStayWithinRange) {
    const std::pair<const char*, float> sounds[] = {
        {"bite", 0.25f},   {"splash", 0.8f},    {"roar", 1.5f},      {"growl", 1.0f},      {"eat", 0.4f},
        {"coin", 0.35f},   {"click", 0.06f},    {"back", 0.12f},     {"next", 0.15f},      {"open_panel", 0.25f},
        {"power_up", 0.6f}, {"scream", 1.0f},   {"death", 1.2f},     {"level_win", 1.2f},  {"level_fail", 1.2f},
        {"footsteps", 1.0f}, {"swim", 1.6f},    {"swamp", 6.0f}, {"music_menu", 8.0f}, {"music_level", 6.4f},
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
    RegisterSounds();
    RegisterSounds();  // adds only what is missing: no duplicate-name complaints
    EXPECT_TRUE(log.Lines().empty());
    const AudioClip* bite = Assets::Find<AudioClip>("bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_EQ(bite->name(), "bite");
    EXPECT_NE(Assets::Find<AudioClip>("music_level"), nullptr);
    // Made when first asked for, the same samples as a sound made on its own.
    for (const char* name : {"bite", "music_level", "footsteps"}) {
        SCOPED_TRACE(name);
        const AudioClip* registered = Assets::Find<AudioClip>(name);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->data(), MakeSound(name)->data());
    }
    Assets::Clear();
}

}  // namespace
}  // namespace sj
