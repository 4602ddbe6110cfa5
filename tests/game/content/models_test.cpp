// The game's models, their list and the interface's icons, built without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/content/icons.h"
#include "game/content/model_list.h"
#include "game/content/models.h"
#include "platform/render/mesh_data.h"

namespace sj {
namespace {

// Builds the models and icons as plain data and checks what animation and drawing rely on. A model
// is a list of named parts; BuildRigMesh joins them into one mesh whose vertices each carry the
// index of their part, and RigBoneMatrices turns a pose into one matrix for each part. Moving a
// vertex by its part's matrix therefore poses the model without a renderer. The remaining tests
// cover seeds, the model list and the icons' transparency.
TEST(GameModels, NamePartsThatAnimationsMove) {
    const struct { ModelData model; std::vector<std::string> parts; int subMeshes; bool standsOnGround; } cases[] = {
        {AlligatorModel(), {"Body", "Head", "Jaw", "Tail1", "Tail2", "Tail3", "Tail4", "LegFL", "LegFR", "LegBL", "LegBR"}, 2, true},
        {DeerModel(), {"Body", "Neck", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}, 2, true},
        {BoarModel(), {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"}, 2, true},
        {PersonModel(PersonLookFromSeed(3)), {"Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR"}, 1, true},
        {BoatModel(), {"Hull", "Motor"}, 1, false},
        {PalmModel(1), {"Trunk", "Crown"}, 1, true},
        {HutModel(), {"Hut"}, 1, true},
        {RockModel(2), {"Rock"}, 1, false},
        {BushModel(2), {"Bush"}, 1, false},
        {JettyModel(8), {"Jetty"}, 1, false},
    };
    for (const auto& k : cases) {
        const ModelData& m = k.model;
        // Find gives a negative index for an unknown name. Parts beyond those listed are allowed.
        for (const std::string& part : k.parts) EXPECT_GE(m.Find(part), 0) << m.name << " has no " << part;
        // Parents come before their children, so one pass in order can place every part. For part
        // 0 this demands a negative parent, which marks a root.
        for (size_t i = 0; i < m.parts.size(); ++i) EXPECT_LT(m.parts[i].parent, static_cast<int>(i)) << m.name;
        const MeshData rig = BuildRigMesh(m);
        std::string error;
        EXPECT_TRUE(ValidateMesh(rig, error)) << m.name << ": " << error;
        EXPECT_EQ(rig.SubMeshCount(), k.subMeshes) << m.name;
        // Joining the parts must neither lose nor add triangles.
        EXPECT_EQ(rig.TriangleCount(), m.TriangleCount()) << m.name;
        EXPECT_LE(static_cast<int>(m.parts.size()), kMaxRigBones) << m.name;
        // Low poly, readable small: a creature or prop stays within a phone's budget.
        EXPECT_LT(m.TriangleCount(), 1500) << m.name;
        // Creatures, palms and huts stand on y = 0, neither floating nor sunk.
        float lowest = 1e9f;
        for (const Vector3& p : rig.positions) lowest = std::min(lowest, p.y);
        // The limit works both ways: a lowest point at 0.1 floats and one at -0.1 is sunk, and
        // both fail.
        if (k.standsOnGround) { EXPECT_NEAR(lowest, 0.0f, 0.06f) << m.name; }
    }
}

TEST(GameModels, PosingAPartMovesOnlyItsVertices) {
    const ModelData gator = AlligatorModel();
    const MeshData rig = BuildRigMesh(gator);
    ModelPose pose = gator.RestPose();
    ASSERT_TRUE(SetPartRotation(gator, pose, "Jaw", Quaternion::Euler(40, 0, 0)));
    // An unknown part is refused with false. The same pose is used below, so this call must not
    // have disturbed the other parts.
    EXPECT_FALSE(SetPartRotation(gator, pose, "Wing", Quaternion::identity()));
    const std::vector<Matrix4x4> rest = RigBoneMatrices(gator, gator.RestPose());
    const std::vector<Matrix4x4> bones = RigBoneMatrices(gator, pose);
    const int jaw = gator.Find("Jaw");
    int moved = 0;
    for (size_t i = 0; i < rig.positions.size(); ++i) {
        const Vector3 p = rig.positions[i];
        // At rest each matrix leaves its vertices where they are, so what moves below comes from
        // the jaw's turn alone.
        EXPECT_LT(Vector3::Distance(rest[rig.bones[i]].MultiplyPoint(p), p), 1e-4f);
        const float d = Vector3::Distance(bones[rig.bones[i]].MultiplyPoint(p), p);
        if (rig.bones[i] == jaw) {
            // A 40 degree turn moves a point by about 0.68 times its distance from the axis, so
            // vertices within some 0.0015 of the hinge are not counted; hence only a total above
            // zero is asked for.
            moved += d > 1e-3f;
        } else {
            EXPECT_LT(d, 1e-4f) << "vertex of part " << gator.parts[rig.bones[i]].name << " moved";
        }
    }
    EXPECT_GT(moved, 0);
}

TEST(GameModels, SeedsVaryTheLookAndRepeatIt) {
    // Exact float equality: the same seed must repeat every position to the last bit.
    EXPECT_EQ(BuildRigMesh(RockModel(5)).positions, BuildRigMesh(RockModel(5)).positions);
    EXPECT_NE(BuildRigMesh(RockModel(5)).positions, BuildRigMesh(RockModel(6)).positions);
    std::set<std::vector<float>> shirts;
    for (uint32_t s = 0; s < 12; ++s) {
        const Color c = PersonLookFromSeed(s).shirt;
        shirts.insert({c.r, c.g, c.b});
    }
    // Shirts may repeat between seeds; twelve seeds need only three different colours.
    EXPECT_GE(shirts.size(), 3u);
}

TEST(GameModels, TheListNamesEachModelOnce) {
    std::set<std::string> meshes, templates;
    for (const GameModel& m : GameModels()) {
        // insert().second is false when the name is already in the set, so a duplicate fails here.
        EXPECT_TRUE(meshes.insert(m.mesh).second) << m.mesh;
        EXPECT_TRUE(templates.insert(m.templateName).second) << m.templateName;
        const ModelData model = GameModelData(m.mesh);
        EXPECT_EQ(model.name, m.mesh);
        EXPECT_FALSE(model.parts.empty()) << m.mesh;
    }
    // The number in the name is the seed. Only the part counts are compared.
    EXPECT_EQ(GameModelData("Person 2").parts.size(), PersonModel(PersonLookFromSeed(2)).parts.size());
    // An unlisted name gives a model without parts, not an error.
    EXPECT_TRUE(GameModelData("Person 9").parts.empty());
}

TEST(GameIcons, AreCutOut) {
    for (const Icon icon : {Icon::Heart, Icon::Clock, Icon::Coin, Icon::Tooth, Icon::Pause, Icon::Bolt, Icon::Lock,
                            Icon::Tick, Icon::Cross, Icon::Play, Icon::Video, Icon::Gear, Icon::Star, Icon::Gift,
                            Icon::Eye, Icon::Pin}) {
        const Bitmap b = IconTexture(icon, 64);
        EXPECT_EQ(b.Get(0, 0).a, 0.0f);  // the corners are clear
        int solid = 0;
        // Starts at 3 and steps by 4 to visit only the alpha bytes. Soft edges of 200 or less do
        // not count, and more than 409 of the 4096 pixels must be solid.
        for (size_t i = 3; i < b.rgba.size(); i += 4) solid += b.rgba[i] > 200;
        EXPECT_GT(solid, 64 * 64 / 10) << static_cast<int>(icon);
    }
}

}  // namespace
}  // namespace sj
