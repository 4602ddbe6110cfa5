/*
 * Holds mesh data that is either given at once or built by a stored function on first access. Make
 * runs that function and fills the data and bind poses together, without raising the version.
 */
#include "platform/render/mesh.h"

#include "platform/render/model_data.h"

namespace sj {

Mesh::Mesh(std::string name, MeshData data, std::vector<Matrix4x4> bindposes)
    : name_(std::move(name)), data_(std::move(data)), bindposes_(std::move(bindposes)) {}

namespace {

// One matrix per part in part order, so a vertex's bone index also finds its bind pose.
std::vector<Matrix4x4> BindPoses(const ModelData& model) {
    std::vector<Matrix4x4> bind;
    for (const Matrix4x4& m : PartMatrices(model)) bind.push_back(m.inverse());
    return bind;
}

}  // namespace

std::unique_ptr<Mesh> Mesh::FromModel(const ModelData& model) {
    return std::make_unique<Mesh>(model.name, BuildRigMesh(model), BindPoses(model));
}

std::unique_ptr<Mesh> Mesh::OnFirstUse(std::string name, std::function<MeshData()> make) {
    auto mesh = std::make_unique<Mesh>(std::move(name), MeshData{});
    mesh->make_ = [make = std::move(make)] { return Made{make(), {}}; };
    return mesh;
}

std::unique_ptr<Mesh> Mesh::FromModelOnFirstUse(std::string name, std::function<ModelData()> model) {
    auto mesh = std::make_unique<Mesh>(std::move(name), MeshData{});
    mesh->make_ = [model = std::move(model)] {
        const ModelData m = model();
        return Made{BuildRigMesh(m), BindPoses(m)};
    };
    return mesh;
}

// The exchange empties make_ before the builder runs, so it runs once and a nested data() call
// returns instead of recursing.
void Mesh::Make() const {
    Made made = std::exchange(make_, nullptr)();
    data_ = std::move(made.data);
    bindposes_ = std::move(made.bindposes);
}

void Mesh::SetData(MeshData data) {
    if (make_) Make();  // keeps its bind poses
    data_ = std::move(data);
    ++version_;
}

}  // namespace sj
