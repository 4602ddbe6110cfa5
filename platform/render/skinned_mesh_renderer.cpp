/*
 * Registers the skinned renderer and computes the matrices that carry its mesh from the rest pose
 * to the current pose, in the renderer's own space.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer", [](auto& t) {
    t.template Base<Renderer>();
    t.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    t.Field("bones", &SkinnedMeshRenderer::bones);
});

std::vector<Matrix4x4> SkinnedMeshRenderer::BoneMatrices() const {
    std::vector<Matrix4x4> out;
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) return out;
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    const auto& bind = mesh->bindposes();
    // The bind poses set the length of the result: with 3 bind poses and 2 bones the third matrix
    // is the identity, and surplus bones are ignored.
    for (size_t i = 0; i < bind.size(); ++i) {
        const Transform* bone = i < bones.size() ? bones[i].get() : nullptr;
        // At rest a bone sits at inverse(bindpose) relative to the renderer: identity then.
        out.push_back(bone ? toLocal * bone->localToWorldMatrix() * bind[i] : Matrix4x4{});
    }
    return out;
}

}  // namespace sj
