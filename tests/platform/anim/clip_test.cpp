// Sampling keyframes and wrapping playing time.
#include <gtest/gtest.h>

#include "platform/anim/animation_clip.h"

namespace sj {
namespace {

TEST(AnimationClip, SamplesBetweenKeysAndHoldsTheEndsOutsideThem) {
    AnimationClip c("c", 2);
    // Given out of order, and one key replaced: the track keeps them sorted by time.
    c.Position("A", 2, {4, 0, 0}).Position("A", 0, {9, 9, 9}).Position("A", 0, {0, 0, 0});
    c.Rotation("A", 0, Quaternion::identity()).Rotation("A", 2, Vector3{0, 90, 0});
    c.Scale("A", 1, {2, 2, 2});
    // All three channels were keyed under the same part name, so they share one track.
    ASSERT_EQ(c.tracks.size(), 1u);
    // Three position keys were given but two remain, because the second key at time 0 replaced the
    // first.
    ASSERT_EQ(c.tracks[0].position.size(), 2u);

    const AnimationTrack& t = c.tracks[0];
    // Half a second is a quarter of the way between keys at 0 and 2 s, giving x = 4 / 4 = 1 and 90
    // / 4 = 22.5 degrees.
    const PartPose mid = AnimationClip::Sample(t, 0.5f);
    EXPECT_TRUE(mid.hasPosition && mid.hasRotation && mid.hasScale);
    EXPECT_FLOAT_EQ(mid.position.x, 1);
    EXPECT_NEAR(Quaternion::Angle(mid.rotation, Quaternion::identity()), 22.5f, 0.05f);  // slerped
    EXPECT_NEAR(mid.rotation.eulerAngles().y, 22.5f, 0.05f);
    EXPECT_FLOAT_EQ(mid.scale.y, 2);  // a single key holds everywhere

    EXPECT_FLOAT_EQ(AnimationClip::Sample(t, -1).position.x, 0);
    EXPECT_FLOAT_EQ(AnimationClip::Sample(t, 5).position.x, 4);

    // A channel without keys is flagged as absent, so a caller can tell it from a keyed zero.
    AnimationTrack onlyRotation{"B", {}, {}, {{0, Quaternion::identity()}}};
    const PartPose p = AnimationClip::Sample(onlyRotation, 1);
    EXPECT_FALSE(p.hasPosition || p.hasScale);
    EXPECT_TRUE(p.hasRotation);
}

TEST(AnimationClip, WrapModesMapPlayingTimeIntoTheClip) {
    struct Case {
        WrapMode wrap;
        float length, played, expected;
    };
    // Loop keeps the remainder, also for negative time: 5 in a length of 2 gives 1, and -0.5 gives
    // 1.5. A whole number of rounds gives 0, not the length. The other modes clamp to the ends,
    // and a looping clip of length 0 stays at 0.
    const Case cases[] = {
        {WrapMode::Loop, 2, 5, 1},          {WrapMode::Loop, 2, -0.5f, 1.5f},
        {WrapMode::Loop, 2, 4, 0},          {WrapMode::Once, 2, 5, 2},
        {WrapMode::Once, 2, -1, 0},         {WrapMode::ClampForever, 2, 100, 2},
        {WrapMode::ClampForever, 2, 1.25f, 1.25f}, {WrapMode::Loop, 0, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapClipTime(c.played, c.length, c.wrap), c.expected)
            << "wrap " << static_cast<int>(c.wrap) << " length " << c.length << " played " << c.played;
}

}  // namespace
}  // namespace sj
