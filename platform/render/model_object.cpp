/*
 * Builds game objects for a model: one object for a model of at most one part, otherwise a tree of
 * part objects driving a skinned mesh on the root. The materials go to whichever renderer is
 * added.
 */
#include "platform/render/model_object.h"

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace sj {

GameObject& CreateModelObject(const ModelData& model, Mesh& mesh, const std::vector<Ref<Material>>& materials,
                              Transform* parent) {
    GameObject& root = GameObject::Create(model.name);
    if (parent) root.transform().SetParent(parent, false);
    // With nothing to move separately, a plain renderer is enough; the part's own name and
    // transform aren't applied to the object.
    if (model.parts.size() <= 1) {
        root.AddComponent<MeshFilter>().mesh = &mesh;
        root.AddComponent<MeshRenderer>().sharedMaterials = materials;
        return root;
    }
    // Part objects under the root, each under its parent part; the model's roots under the object.
    std::vector<Transform*> parts;
    for (const ModelPart& p : model.parts) {
        GameObject& o = GameObject::Create(p.name);
        // Relies on parents coming before their children; any other parent index hangs the part on
        // the root.
        Transform* above = p.parent >= 0 && p.parent < static_cast<int>(parts.size()) ? parts[p.parent] : &root.transform();
        o.transform().SetParent(above, false);
        o.transform().SetLocalPosition(p.position);
        o.transform().SetLocalRotation(p.rotation);
        o.transform().SetLocalScale(p.scale);
        parts.push_back(&o.transform());
    }
    SkinnedMeshRenderer& skin = root.AddComponent<SkinnedMeshRenderer>();
    skin.sharedMesh = &mesh;
    skin.sharedMaterials = materials;
    // Bones follow part order, matching the part index stored in the rig's vertices.
    for (Transform* t : parts) skin.bones.emplace_back(t);
    return root;
}

}  // namespace sj
