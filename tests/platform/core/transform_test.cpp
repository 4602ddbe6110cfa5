/*
 * Checks rotation, parenting, hierarchy lookups and quaternion maths against small poses worked
 * out by hand. The transform tests build game objects on the CoreTest fixture, move or reparent
 * them, then read the pose back through a different accessor, so a setter and its getter can't
 * hide the same mistake. Steps within a test build on each other: later expectations depend on the
 * pose or tree that earlier lines left behind. Comparisons of vectors go through one tolerance
 * helper, because rotations leave small float errors.
 */
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

// Compares each axis to within 0.0001, so a result such as 0.99999994 from a sine or cosine still
// counts as 1.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using Transforms = CoreTest;

// Yaw by 90 carries +Z to +X and +X to -Z, which fixes the handedness: a right-handed convention
// would flip these signs.
TEST_F(Transforms, AxesFollowLeftHandedYUpRotation) {
    Transform& t = GameObject::Create().transform();
    t.SetEulerAngles({0, 90, 0});  // turn right
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.right(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    t.SetEulerAngles({90, 0, 0});  // pitch down
    ExpectNear(t.forward(), {0, -1, 0});
    // At a pitch of 90, yaw and roll turn about the same axis, so many triples describe this pose;
    // the one expected has both at zero.
    ExpectNear(t.eulerAngles(), {90, 0, 0});
    t.SetEulerAngles({10, 20, 30});
    ExpectNear(t.eulerAngles(), {10, 20, 30});
}

TEST_F(Transforms, ParentingComposesAndKeepsWorldPoseWhenAsked) {
    Transform& parent = GameObject::Create("p").transform();
    Transform& child = GameObject::Create("c").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetPosition({10, 0, 4});
    child.SetParent(&parent);  // world pose stays
    ExpectNear(child.position(), {10, 0, 4});
    // The world offset is (0, 0, 4). The parent's right axis is world -Z, so that is -4 along
    // local x, and the scale of 2 halves it to -2.
    ExpectNear(child.localPosition(), {-2, 0, 0});
    // Scale first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (12, 0, 0).
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction takes the rotation but neither scale nor position, so its length stays 1.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.localToWorldMatrix().MultiplyPoint({0, 0, 1}), {12, 0, 0});
    child.SetParent(nullptr, false);  // local values kept as they were
    ExpectNear(child.position(), {-2, 0, 0});
}

TEST_F(Transforms, LookAtRotateAndTranslate) {
    Transform& t = GameObject::Create().transform();
    t.LookAt(Vector3{0, 0, -5});
    ExpectNear(t.forward(), {0, 0, -1});
    t.SetRotation(Quaternion::identity());
    t.Rotate({0, 90, 0});
    t.Translate({0, 0, 1});  // along its own forward
    ExpectNear(t.position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.position(), {1, 0, 1});
    // A quarter turn about the world's up axis maps (x, z) to (z, -x), so (1, 1) goes to (1, -1).
    t.RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t.position(), {1, 0, -1});
}

TEST_F(Transforms, ChildrenKeepOrderAndFindByPath) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& hud = GameObject::Create("HUD");
    GameObject& pause = GameObject::Create("Pause");
    GameObject& other = GameObject::Create("Other");
    hud.transform().SetParent(&canvas.transform());
    pause.transform().SetParent(&hud.transform());
    other.transform().SetParent(&canvas.transform());
    EXPECT_EQ(canvas.transform().Find("HUD/Pause"), &pause.transform());
    EXPECT_EQ(GameObject::Find("/Canvas/HUD/Pause"), &pause);
    // Without a leading slash the path may start at any depth; with one, its first name must be a
    // root.
    EXPECT_EQ(GameObject::Find("HUD/Pause"), &pause);
    EXPECT_EQ(GameObject::Find("/HUD"), nullptr);  // not a root
    EXPECT_EQ(pause.Path(), "Canvas/HUD/Pause");
    other.transform().SetAsFirstSibling();
    EXPECT_EQ(canvas.transform().GetChild(0), &other.transform());
    // HUD was child 0 until Other moved in front of it.
    EXPECT_EQ(hud.transform().GetSiblingIndex(), 1);
    canvas.transform().SetParent(&pause.transform());  // a cycle is refused
    EXPECT_EQ(canvas.transform().parent(), nullptr);
    // Pause stays active itself, but an inactive ancestor hides it from the lookup.
    hud.SetActive(false);
    EXPECT_EQ(GameObject::Find("Pause"), nullptr);  // lookups see active objects only
    EXPECT_EQ(canvas.GetComponentInChildren<Transform>(), &canvas.transform());
}

TEST_F(Transforms, GetComponentOnSelfChildrenAndParents) {
    Recorder& top = Make("top");
    Recorder& mid = Make("mid", &top.gameObject());
    GameObject& leaf = GameObject::Create("leaf");
    leaf.transform().SetParent(&mid.transform());
    // The search goes upwards and stops at the nearest match, so mid wins over top.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &mid);
    EXPECT_EQ(top.GetComponentInChildren<Recorder>(), &top);
    EXPECT_EQ(top.gameObject().GetComponentsInChildren<Recorder>().size(), 2u);
    mid.gameObject().SetActive(false);
    EXPECT_EQ(top.gameObject().GetComponentsInChildren<Recorder>().size(), 1u);
    // Passing true counts inactive objects as well.
    EXPECT_EQ(top.gameObject().GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST(Math, QuaternionHelpersAgree) {
    const Quaternion q = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    const Quaternion f = Quaternion::FromToRotation({0, 0, 1}, {0, 1, 0});
    ExpectNear(f * Vector3::forward(), {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 45, 0)), 45, 1e-3);
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45, 1e-3);
    // The short way across the wrap at 360: 20, not -340.
    EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    // Uneven scale with rotation makes the order of the inverse matter; undoing the steps in the
    // wrong order would miss the starting point.
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint({5, 6, 7})), {5, 6, 7});
}

}  // namespace
}  // namespace sj::test
