#pragma once
// A procedural model as a scene object: a root named after the model with one child object per
// part (named after it, at its rest pose), so that animations move the parts as transforms.
// A model of several parts draws as one rig (a SkinnedMeshRenderer on the root, the part
// objects its bones); a model of one part draws with a MeshFilter and a MeshRenderer.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/model_data.h"

namespace sj {

// `mesh` is the model's own mesh (Mesh::FromModel); it must outlive the object.
GameObject& CreateModelObject(const ModelData& model, Mesh& mesh, const std::vector<Ref<Material>>& materials,
                              Transform* parent = nullptr);

}  // namespace sj
