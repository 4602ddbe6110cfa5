#pragma once
// Mesh: a mesh asset shared by the renderers that draw it. A rig's mesh also carries its bind
// poses: for each bone, the inverse of where that bone sat (relative to the renderer) when the
// mesh was made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
    // A mesh whose data `make` builds the first time anything asks for it (a renderer, its
    // sub-meshes, its bind poses): a run that draws nothing never builds it.
    static std::unique_ptr<Mesh> OnFirstUse(std::string name, std::function<MeshData()> make);
    // The same for a model, made by `model` when first needed.
    static std::unique_ptr<Mesh> FromModelOnFirstUse(std::string name, std::function<ModelData()> model);

    const std::string& name() const { return name_; }
    const MeshData& data() const {
        if (make_) Make();
        return data_;
    }
    void SetData(MeshData data);
    const std::vector<Matrix4x4>& bindposes() const {
        if (make_) Make();
        return bindposes_;
    }
    int subMeshCount() const { return data().SubMeshCount(); }
    std::uint64_t version() const { return version_; }  // grows with every change
    std::string DebugName() const override { return name_ + " (Mesh)"; }

private:
    struct Made {
        MeshData data;
        std::vector<Matrix4x4> bindposes;
    };
    void Make() const;
    std::string name_;
    mutable MeshData data_;
    mutable std::vector<Matrix4x4> bindposes_;
    mutable std::function<Made()> make_;  // empty once made
    std::uint64_t version_ = 1;
};

}  // namespace sj
