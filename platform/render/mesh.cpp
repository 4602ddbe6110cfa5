#include "platform/render/mesh.h"

#include "platform/render/model_data.h"

namespace sj {

Mesh::Mesh(std::string name, MeshData data, std::vector<Matrix4x4> bindposes)
    : name_(std::move(name)), data_(std::move(data)), bindposes_(std::move(bindposes)) {}

std::unique_ptr<Mesh> Mesh::FromModel(const ModelData& model) {
    std::vector<Matrix4x4> bind;
    for (const Matrix4x4& m : PartMatrices(model)) bind.push_back(m.inverse());
    return std::make_unique<Mesh>(model.name, BuildRigMesh(model), std::move(bind));
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    ++version_;
}

}  // namespace sj
