#pragma once
// AnimationClip: an asset of keyframed part poses. Each track names a part by its path below
// the animated object ("Body/Head/Jaw"; "" is the object itself) and keys any of its local
// position, rotation (slerped) and scale; values between keys are interpolated linearly.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sj {

enum class WrapMode { Once, Loop, ClampForever };

struct VectorKey {
    float time = 0;
    Vector3 value;
};
struct RotationKey {
    float time = 0;
    Quaternion value;
};

struct AnimationTrack {
    std::string path;
    std::vector<VectorKey> position, scale;  // kept in time order
    std::vector<RotationKey> rotation;
};

// One part's sampled pose; channels the track does not key are left out.
struct PartPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    bool hasPosition = false, hasRotation = false, hasScale = false;
};

class AnimationClip : public Object {
public:
    AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

    std::string name;  // what Animation.Play and CrossFade call it
    float length;      // seconds
    WrapMode wrapMode;
    // Keys offset the part's rest pose (position added, rotation and scale applied on top), so
    // one clip fits every copy of a model whatever the proportions of its parts.
    bool relativeToRest = false;
    std::vector<AnimationTrack> tracks;

    // Keys at `time`, kept in order (a key at the same time is replaced).
    AnimationClip& Position(const std::string& path, float time, const Vector3& value);
    AnimationClip& Rotation(const std::string& path, float time, const Quaternion& value);
    AnimationClip& Rotation(const std::string& path, float time, const Vector3& eulerDegrees);
    AnimationClip& Scale(const std::string& path, float time, const Vector3& value);
    AnimationTrack& Track(const std::string& path);  // added when missing

    static PartPose Sample(const AnimationTrack& track, float clipTime);

    std::string DebugName() const override { return name + " (AnimationClip)"; }
};

// Playing time -> time within a clip: wrapped for Loop, held within [0, length] otherwise.
float WrapClipTime(float playTime, float length, WrapMode wrapMode);

}  // namespace sj
