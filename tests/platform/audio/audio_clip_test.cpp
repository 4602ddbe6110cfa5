/*
 * Checks how AudioClip turns raw samples into interleaved floats within -1..1, and what it does
 * with input it can't use. FromInt16 and FromFloat take their samples at once and return null with
 * a reason in the error string. OnFirstUse takes a function instead, so its shape is checked at
 * the call but its samples only when they are first needed. By then no null can be returned, and
 * bad samples give a log line and a silent clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"

namespace sj {
namespace {

TEST(AudioClip, KeepsItsShapeAndLength) {
    std::string error;
    // Six values in 2 channels make 3 frames, and 3 frames at 3 Hz last exactly 1 second.
    // samples() counts frames, not single values.
    auto stereo = AudioClip::FromInt16("pair", {0, 0, 32767, -32768, 16384, -16384}, 2, 3, error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    // Full scale is 32767: dividing by 32768 would give about 0.99997, too far from 1 for this
    // check.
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
    // The first two rows also fix the order of the checks: 2 samples are not whole frames of 3
    // channels either, yet the channel count is what gets reported. With 0 channels a division
    // into frames must not even be tried.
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
        // Only a part of the message is compared, so a row may leave out its tail, as the 1000000
        // Hz one does.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("\"bad\""), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::FromInt16("odd", {1, 2, 3}, 2, 22050, error), nullptr);
    EXPECT_NE(error.find("not whole frames"), std::string::npos) << error;
}

TEST(AudioClip, MadeOnFirstUseOnlyWhenAskedAndCheckedThen) {
    std::string error;
    int made = 0;
    // Eight values in 2 channels are 4 frames, so at 4 Hz the clip lasts 1 second. The counter
    // shows when the function runs and how often.
    auto clip = AudioClip::OnFirstUse("later", 2, 4, [&] {
        ++made;
        return std::vector<float>{0.5f, 2.0f, 0, 0, 0, 0, 0, 0};
    }, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 4);
    // Channels and frequency come from the call's own arguments, so reading them must not make the
    // samples.
    EXPECT_EQ(made, 0);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->data()[1], 1.0f);  // clipped as FromFloat does
    // Length, frame count and data have all been read by now, and a count of 1 shows that the
    // samples are kept after the first call.
    EXPECT_EQ(made, 1);

    EXPECT_EQ(AudioClip::OnFirstUse("bad", 3, 22050, [] { return std::vector<float>{0}; }, error), nullptr);
    EXPECT_NE(error.find("channels must be 1 or 2, got 3"), std::string::npos) << error;

    // Samples that turn out wrong: said once, and the clip is one silent frame.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The three rows are no samples, a value that isn't finite, and 3 values that don't fill whole
    // frames of 2 channels.
    for (const std::vector<float>& samples : {std::vector<float>{}, std::vector<float>{0, nan}, std::vector<float>{0, 0, 0}}) {
        LogCapture log;
        auto odd = AudioClip::OnFirstUse("odd", 2, 22050, [&] { return samples; }, error);
        ASSERT_TRUE(odd) << error;
        EXPECT_EQ(odd->data(), (std::vector<float>{0, 0}));
        EXPECT_EQ(odd->samples(), 1);
        // Checked after both data() and samples(), so a second read that logged again would show
        // here.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("audio clip \"odd\""), std::string::npos) << log.Lines()[0];
    }
}

}  // namespace
}  // namespace sj
