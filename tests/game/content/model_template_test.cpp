// The model templates under assets/templates/: exactly what tools/model_templates makes from our
// models now, and each one builds its model at rest, ready to be moved part by part.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/content/content.h"
#include "game/content/model_list.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tools/model_templates/model_templates.h"

namespace sj {
namespace {

// Compares each template file with the generator's text, then loads the same files through the
// scene loader and checks the built objects against the model data. The generator's list drives
// both tests, so a file in the folder that the list lacks is not looked at. The second test resets
// the class-wide values and registers the content before it builds, because templates refer to
// their meshes by name.
std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
    // string, which the comparison then reports as a difference.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool NearIdentity(const Matrix4x4& m) {
    // A default-made matrix serves as the identity here. The tolerance is per element and absorbs
    // rounding from multiplying transforms.
    const Matrix4x4 id;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(m.m[c][r] - id.m[c][r]) > 1e-4f) return false;
    return true;
}

TEST(ModelTemplates, CommittedFilesAreWhatTheGeneratorMakesNow) {
    for (const ModelTemplate& t : ModelTemplates()) {
        const std::string path = std::string(SWAMPJAW_ASSETS_DIR) + "/templates/" + t.name + ".json";
        EXPECT_EQ(ReadFile(path), ModelTemplateJson(t))
            << path << " is out of date: run `model_templates assets/templates` (build/<dir>/tools/model_templates)";
    }
}

TEST(ModelTemplates, EachBuildsItsModelAtRestWithItsAssets) {
    ClassWideBase::ResetAll();
    RegisterGameContent();
    Engine engine;
    const auto files = SceneFiles::Directory(SWAMPJAW_ASSETS_DIR);
    for (const ModelTemplate& t : ModelTemplates()) {
        SCOPED_TRACE(t.name);
        const PreparedScene scene =
            PrepareSceneText(files, t.name + " placed", R"({"objects": [{"template": ")" + t.name + R"("}]})");
        ASSERT_TRUE(scene.ok()) << scene.ErrorText();
        const std::vector<GameObject*> roots = scene.Build(engine);
        ASSERT_EQ(roots.size(), 1u);
        GameObject& root = *roots[0];
        // The scene text gives the object no name, so it must take the template's.
        EXPECT_EQ(root.name(), t.name);
        const Mesh* mesh = Assets::Find<Mesh>(t.mesh);
        ASSERT_NE(mesh, nullptr);
        const ModelData model = GameModelData(t.mesh);
        // One material for each submesh, in a skinned or a plain model alike.
        EXPECT_EQ(static_cast<int>(t.materials.size()), mesh->subMeshCount());

        // A model of one part becomes a plain mesh without child objects; more parts make a
        // skinned mesh with an object for each bone.
        if (model.parts.size() == 1) {
            ASSERT_NE(root.GetComponent<MeshFilter>(), nullptr);
            EXPECT_EQ(root.GetComponent<MeshFilter>()->mesh.get(), mesh);
            EXPECT_EQ(root.GetComponent<MeshRenderer>()->sharedMaterials.size(), t.materials.size());
            EXPECT_EQ(root.transform().childCount(), 0);
        } else {
            const SkinnedMeshRenderer* rig = root.GetComponent<SkinnedMeshRenderer>();
            ASSERT_NE(rig, nullptr);
            EXPECT_EQ(rig->sharedMesh.get(), mesh);
            // Fatal on purpose: the loop below indexes bones by part number.
            ASSERT_EQ(rig->bones.size(), model.parts.size());
            for (size_t i = 0; i < model.parts.size(); ++i) {
                ASSERT_NE(rig->bones[i].get(), nullptr) << model.parts[i].name;
                // Order matters as well as presence, since bone i has to be part i.
                EXPECT_EQ(rig->bones[i]->gameObject().name(), model.parts[i].name);
            }
            // The part objects sit exactly where the mesh was made: every bone at rest.
            for (const Matrix4x4& m : rig->BoneMatrices()) EXPECT_TRUE(NearIdentity(m));
        }
    }
    Assets::Clear();
}

}  // namespace
}  // namespace sj
