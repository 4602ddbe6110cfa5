#pragma once
// Mesh: a mesh asset shared by the renderers that draw it. A rig's mesh also carries its bind
// poses: for each bone, the inverse of where that bone sat (relative to the renderer) when the
// mesh was made.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/mesh_data.h"

namespace sj {

struct ModelData;

class Mesh : public Object {
public:
    Mesh(std::string name, MeshData data, std::vector<Matrix4x4> bindposes = {});
    // The whole model as one rig mesh, its bones the model's parts.
    static std::unique_ptr<Mesh> FromModel(const ModelData& model);

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    void SetData(MeshData data);
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    int subMeshCount() const { return data_.SubMeshCount(); }
    std::uint64_t version() const { return version_; }  // grows with every change
    std::string DebugName() const override { return name_ + " (Mesh)"; }

private:
    std::string name_;
    MeshData data_;
    std::vector<Matrix4x4> bindposes_;
    std::uint64_t version_ = 1;
};

}  // namespace sj
