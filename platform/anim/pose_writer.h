#pragma once
// The module's insides: finds the parts a clip's tracks name below one object (once, kept as
// Refs) and writes the weighted blend of several sampled clips into their local transforms.
#include <map>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/transform.h"

namespace sj {

class PoseWriter {
public:
    struct Layer {
        const AnimationClip* clip;
        float clipTime;
        float weight;
    };
    // Where the layers' weights add up to less than 1, the rest pose makes up the difference.
    void Write(Transform& root, const std::vector<Layer>& layers);
    void Forget() { parts_.clear(); }

private:
    struct Part {
        Ref<Transform> transform;  // null when the path names no part: skipped
        Vector3 restPosition, restScale;
        Quaternion restRotation;
        // This write's running blend.
        Vector3 position, scale;
        Quaternion rotation;
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };
    Part& Bind(Transform& root, const std::string& path);
    static void Add(Part& part, const PartPose& pose, float weight);
    static void Apply(Part& part);
    std::map<std::string, Part> parts_;
};

}  // namespace sj
