#pragma once
// A procedural model: a tree of named parts, each with a local transform and its own mesh,
// so that a jaw, a head, tail segments or legs can be moved on their own. A model draws either
// part by part, or as one rig mesh whose vertices follow their part (one draw call).
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

namespace sj {

struct ModelPart {
    std::string name;
    int parent = -1;  // index of an earlier part, or -1 for a root
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    MeshData mesh;  // in the part's own space
};

// A pose: the local rotation and position of every part (starts as the rest pose).
struct ModelPose {
    std::vector<Vector3> position;
    std::vector<Quaternion> rotation;
};

struct ModelData {
    std::string name;
    std::vector<ModelPart> parts;

    int Find(std::string_view partName) const;  // -1 when absent
    int AddPart(std::string name, int parent, const Vector3& position, MeshData mesh,
                const Quaternion& rotation = Quaternion::identity());
    int TriangleCount() const;
    ModelPose RestPose() const;
};

inline constexpr int kMaxRigBones = 32;

// Sets one part's local rotation in a pose by name; false when the model has no such part.
bool SetPartRotation(const ModelData& model, ModelPose& pose, std::string_view part, const Quaternion& rotation);

// Each part's matrix from part space to model space, for a pose (or the rest pose).
std::vector<Matrix4x4> PartMatrices(const ModelData& model, const ModelPose& pose);
std::vector<Matrix4x4> PartMatrices(const ModelData& model);
// One mesh of the whole model in its rest pose, each vertex tagged with its part.
MeshData BuildRigMesh(const ModelData& model);
// Bone matrices that carry the rig mesh from the rest pose into `pose` (model space).
std::vector<Matrix4x4> RigBoneMatrices(const ModelData& model, const ModelPose& pose);

}  // namespace sj
