#pragma once
// SkinnedMeshRenderer: draws an animated rig, its mesh's vertices following the bone
// transforms (the parts that animations move). Same materials as any renderer.
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace sj {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;  // in the order of the mesh's bind poses

    // Each bone's matrix from the rest pose to where it is now, relative to this renderer's
    // object (a missing bone stays at rest).
    std::vector<Matrix4x4> BoneMatrices() const;
};

}  // namespace sj
