/*
 * Builds keyframed clips and samples poses from them. Position, Rotation and Scale find or create
 * the track for a path, insert a key and return the clip so that calls can be chained.
 * WrapClipTime maps played time into the clip, and Sample interpolates one track there, relying on
 * the time order that Insert keeps.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

template <class Key, class V>
void Insert(std::vector<Key>& keys, float time, const V& value) {
    // Finds the first key not earlier than time, which is either the one to replace or the place
    // to insert before.
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

// The keys on either side of t and how far t lies from the first to the second.
template <class Key>
struct Span {
    const Key* a;
    const Key* b;
    float f;
};
template <class Key>
Span<Key> Around(const std::vector<Key>& keys, float t) {
    // The keys must not be empty. Times outside the keyed range hold the nearest end key, which
    // also guarantees a key on both sides for the search below.
    if (keys.size() == 1 || t <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (t >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key* b = &*it;
    const Key* a = b - 1;
    // upper_bound puts b strictly later than t and a no later, so the divisor is above zero. Keys
    // at 1 and 3 with t 1.5 give 0.25.
    return {a, b, (t - a->time) / (b->time - a->time)};
}

Vector3 SampleVector(const std::vector<VectorKey>& keys, float t) {
    const Span<VectorKey> s = Around(keys, t);
    return s.a->value + (s.b->value - s.a->value) * s.f;
}

}  // namespace

AnimationClip::AnimationClip(std::string n, float len, WrapMode wrap)
    : name(std::move(n)), length(std::max(0.0f, len)), wrapMode(wrap) {}

AnimationTrack& AnimationClip::Track(const std::string& path) {
    for (AnimationTrack& t : tracks)
        if (t.path == path) return t;
    // Adding a track can move the others, so a reference returned earlier may no longer be valid.
    tracks.push_back({path, {}, {}, {}});
    return tracks.back();
}

AnimationClip& AnimationClip::Position(const std::string& path, float time, const Vector3& value) {
    Insert(Track(path).position, time, value);
    return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path, float time, const Quaternion& value) {
    Insert(Track(path).rotation, time, value.normalized());
    return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path, float time, const Vector3& eulerDegrees) {
    return Rotation(path, time, Quaternion::Euler(eulerDegrees));
}
AnimationClip& AnimationClip::Scale(const std::string& path, float time, const Vector3& value) {
    Insert(Track(path).scale, time, value);
    return *this;
}

float WrapClipTime(float playTime, float length, WrapMode wrapMode) {
    if (length <= 0) return 0;
    if (wrapMode == WrapMode::Loop) {
        // fmod keeps the sign of the played time, so reverse play needs the shift: with length 2,
        // 5 gives 1 and -0.5 gives 1.5.
        const float t = std::fmod(playTime, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(playTime, 0.0f, length);
}

PartPose AnimationClip::Sample(const AnimationTrack& track, float t) {
    PartPose p;
    // The emptiness tests protect Around, and the flags tell the caller which channels are keyed.
    if (!track.position.empty()) p.position = SampleVector(track.position, t), p.hasPosition = true;
    if (!track.scale.empty()) p.scale = SampleVector(track.scale, t), p.hasScale = true;
    if (!track.rotation.empty()) {
        const Span<RotationKey> s = Around(track.rotation, t);
        p.rotation = Quaternion::Slerp(s.a->value, s.b->value, s.f);
        p.hasRotation = true;
    }
    return p;
}

}  // namespace sj
