/*
 * Turns a tree of parts into matrices and into one rig mesh. A part's place in the list is its
 * identity: parents, pose entries, vertex bone tags and bone matrices all use that index.
 * PartMatrices supplies the model-space transforms for both the mesh and its bones.
 */
#include "platform/render/model_data.h"

#include <algorithm>

namespace sj {

// Names need not be unique; the first match wins.
int ModelData::Find(std::string_view partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

int ModelData::AddPart(std::string partName, int parent, const Vector3& position, MeshData mesh,
                       const Quaternion& rotation) {
    ModelPart part;
    part.name = std::move(partName);
    // The new part isn't in the list yet, so a parent index at or past the size, its own included,
    // makes it a root.
    part.parent = parent < static_cast<int>(parts.size()) ? parent : -1;
    part.position = position;
    part.rotation = rotation;
    part.mesh = std::move(mesh);
    parts.push_back(std::move(part));
    return static_cast<int>(parts.size()) - 1;
}

int ModelData::TriangleCount() const {
    int n = 0;
    for (const ModelPart& p : parts) n += p.mesh.TriangleCount();
    return n;
}

ModelPose ModelData::RestPose() const {
    ModelPose pose;
    for (const ModelPart& p : parts) {
        pose.position.push_back(p.position);
        pose.rotation.push_back(p.rotation);
    }
    return pose;
}

std::vector<Matrix4x4> PartMatrices(const ModelData& model, const ModelPose& pose) {
    std::vector<Matrix4x4> out(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelPart& part = model.parts[i];
        // A pose shorter than the model falls back to the rest values; scale comes from the part,
        // as poses hold none.
        const Vector3 pos = i < pose.position.size() ? pose.position[i] : part.position;
        const Quaternion rot = i < pose.rotation.size() ? pose.rotation[i] : part.rotation;
        const Matrix4x4 local = Matrix4x4::TRS(pos, rot, part.scale);
        // Parents come first, so their matrices are already known.
        out[i] = part.parent >= 0 && part.parent < static_cast<int>(i) ? out[part.parent] * local : local;
    }
    return out;
}

std::vector<Matrix4x4> PartMatrices(const ModelData& model) { return PartMatrices(model, model.RestPose()); }

MeshData BuildRigMesh(const ModelData& model) {
    const std::vector<Matrix4x4> rest = PartMatrices(model);
    int subMeshes = 1;
    for (const ModelPart& p : model.parts) subMeshes = std::max(subMeshes, p.mesh.SubMeshCount());
    // Sub-mesh k of the rig gathers sub-mesh k of every part, so the material list still applies.
    MeshData rig;
    for (int k = 0; k < subMeshes; ++k) {
        if (k > 0) rig.BeginSubMesh();
        for (size_t i = 0; i < model.parts.size() && i < static_cast<size_t>(kMaxRigBones); ++i) {
            // Needed because GetSubMesh returns the whole mesh for any index when no sub-meshes
            // are listed, which would add the part again for each k.
            if (k >= model.parts[i].mesh.SubMeshCount()) continue;
            MeshData part = ExtractSubMesh(model.parts[i].mesh, k);
            // Tagged before appending, since Append carries the tags over. The index is below
            // kMaxRigBones (32), so it fits a byte; later parts are left out of the rig.
            part.SetBone(static_cast<uint8_t>(i));
            rig.Append(part, rest[i]);
        }
    }
    return rig;
}

std::vector<Matrix4x4> RigBoneMatrices(const ModelData& model, const ModelPose& pose) {
    const std::vector<Matrix4x4> rest = PartMatrices(model);
    const std::vector<Matrix4x4> posed = PartMatrices(model, pose);
    std::vector<Matrix4x4> bones(posed.size());
    // The inverse takes a vertex from its rest place back to part space, then the posed matrix
    // places it. For a part moved from x = 2 to x = 5, a vertex at 3 goes to 1, then 6.
    for (size_t i = 0; i < posed.size(); ++i) bones[i] = posed[i] * rest[i].inverse();
    return bones;
}

bool SetPartRotation(const ModelData& model, ModelPose& pose, std::string_view part, const Quaternion& rotation) {
    const int i = model.Find(part);
    if (i < 0 || i >= static_cast<int>(pose.rotation.size())) return false;
    pose.rotation[i] = rotation;
    return true;
}

}  // namespace sj
