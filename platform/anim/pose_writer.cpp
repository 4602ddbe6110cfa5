/*
 * Blends sampled clip tracks into the local transforms of the parts they name. Write clears a
 * part's running sums when a layer first reaches it, lets Add mix in each layer's pose by weight,
 * and has Apply set the transforms only after the last layer. Bind caches parts by path until
 * Forget empties the cache.
 */
#include "platform/anim/pose_writer.h"

#include <algorithm>

namespace sj {

PoseWriter::Part& PoseWriter::Bind(Transform& root, const std::string& path) {
    // The key is the path alone, so a writer must stay with one root. A failed lookup is cached
    // too and isn't retried. The rest pose is whatever the transform held at the first lookup,
    // before this writer moved it.
    if (auto it = parts_.find(path); it != parts_.end()) return it->second;
    Part part;
    if (Transform* t = path.empty() ? &root : root.Find(path)) {
        part.transform = t;
        part.restPosition = t->localPosition();
        part.restRotation = t->localRotation();
        part.restScale = t->localScale();
    }
    return parts_.emplace(path, part).first->second;
}

void PoseWriter::Add(Part& p, const PartPose& pose, float w) {
    if (pose.hasPosition) {
        p.position += pose.position * w;
        p.positionWeight += w;
    }
    if (pose.hasScale) {
        p.scale += pose.scale * w;
        p.scaleWeight += w;
    }
    if (pose.hasRotation) {
        // Running slerp: each pose takes its share of the weight seen so far.
        p.rotationWeight += w;
        // The first pose is taken whole and later ones are slerped in: weights 0.4 and then 0.6
        // give a second step of 0.6 / 1.0 = 0.6.
        p.rotation = p.rotationWeight == w ? pose.rotation : Quaternion::Slerp(p.rotation, pose.rotation, w / p.rotationWeight);
    }
}

void PoseWriter::Apply(Part& p) {
    Transform& t = *p.transform;
    if (p.positionWeight > 0) {
        // At a weight of 0.25 the rest position supplies the other 0.75; above 1 the division
        // below turns the sum into an average.
        if (p.positionWeight < 1) p.position += p.restPosition * (1 - p.positionWeight);
        const Vector3 v = p.position / std::max(1.0f, p.positionWeight);
        if (v != t.localPosition()) t.SetLocalPosition(v);
    }
    if (p.scaleWeight > 0) {
        if (p.scaleWeight < 1) p.scale += p.restScale * (1 - p.scaleWeight);
        const Vector3 v = p.scale / std::max(1.0f, p.scaleWeight);
        if (v != t.localScale()) t.SetLocalScale(v);
    }
    if (p.rotationWeight > 0) {
        // No division is needed above 1, since the running slerp is already an average.
        if (p.rotationWeight < 1) p.rotation = Quaternion::Slerp(p.rotation, p.restRotation, 1 - p.rotationWeight);
        if (!(p.rotation == t.localRotation())) t.SetLocalRotation(p.rotation);
    }
}

void PoseWriter::Write(Transform& root, const std::vector<Layer>& layers) {
    // These pointers into parts_ stay valid while Bind adds entries, because std::map doesn't move
    // its elements.
    std::vector<Part*> touched;
    for (const Layer& layer : layers) {
        if (!layer.clip || layer.weight <= 0) continue;
        for (const AnimationTrack& track : layer.clip->tracks) {
            Part& part = Bind(root, track.path);
            if (!part.transform) continue;
            if (std::find(touched.begin(), touched.end(), &part) == touched.end()) {
                touched.push_back(&part);
                part.position = part.scale = Vector3::zero();
                part.rotation = Quaternion::identity();
                part.positionWeight = part.rotationWeight = part.scaleWeight = 0;
            }
            PartPose pose = AnimationClip::Sample(track, layer.clipTime);
            if (layer.clip->relativeToRest) {
                // The track holds offsets here: position is added, rotation composed and scale
                // multiplied, so a rest scale of 2 and a track scale of 1.5 give 3.
                pose.position = part.restPosition + pose.position;
                pose.rotation = part.restRotation * pose.rotation;
                pose.scale = Vector3::Scale(part.restScale, pose.scale);
            }
            Add(part, pose, layer.weight);
        }
    }
    for (Part* part : touched) Apply(*part);
}

}  // namespace sj
