// The Bullet-backed world on plain data: exact contact phases, queries, forces.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.h"

namespace sj {
namespace {

// Drives the physics world directly with shapes, poses and ids, without engine objects or frames.
// Small helpers make the shapes and unrotated poses; a test adds colliders, either static or tied
// to a body, and reads the contact events that Step returns. The world remembers touching pairs
// between steps, so the order of calls matters: the same overlap is an Enter in one step and a
// Stay in the next. Raycasts and sphere overlaps are asked without any step.
Shape Box(Vector3 size) {
    Shape s;
    s.type = ShapeType::Box;
    s.size = size;
    return s;
}
Shape Sphere(float r) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = r;
    return s;
}
Pose At(Vector3 p) { return {p, Quaternion::identity()}; }

// A flat square at y 0, made of two triangles that share the diagonal from vertex 0 to vertex 2.
// Both are wound so that the cross product of their edges points up; half 50 gives a square 100
// wide.
std::shared_ptr<TriangleMesh> Ground(float half) {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

// A sphere carried through a trigger box: the phase of every step matches the exact overlap of
// the shapes at the end of that step, not their bounding boxes.
TEST(PhysicsWorld, TriggerPhasesFollowExactOverlap) {
    PhysicsWorld w;
    w.AddCollider(Box({2, 2, 2}), At({0, 0, 0}), 0, true);
    // Diagonal path: bounding boxes overlap well before and after the shapes do.
    const BodyId body = w.AddBody(At({-3, 0, -3}), BodyType::Kinematic, 1);
    // The collider's pose is relative to its body, so an empty one centres the sphere on it.
    const ColliderId sphere = w.AddCollider(Sphere(0.5f), At({}), 0, false, body);
    // Whether the pair touched at the end of the previous step; this decides between Enter and
    // Stay, and whether an Exit is due.
    bool inside = false;
    int enters = 0, exits = 0;
    for (int i = 0; i <= 60; ++i) {
        const float t = -3 + i * 0.1f;
        const Vector3 c{t, 0, t};
        // Only a request: the body arrives during Step, so the events below belong to position c.
        w.MovePosition(body, c);
        const auto& events = w.Step(0.02f);
        // Exact sphere-box overlap at the new position.
        const Vector3 q{std::clamp(c.x, -1.f, 1.f), 0, std::clamp(c.z, -1.f, 1.f)};
        // q is the point of the box nearest to the centre. At t = -1.4 that is the corner, 0.57
        // away: no contact, though the bounding boxes already cross. At t = -1.3 it is 0.42 away
        // and the shapes touch.
        const bool overlaps = (c - q).magnitude() <= 0.5f;
        bool sawEnter = false, sawExit = false, sawStay = false;
        for (const ContactEvent& e : events) {
            ASSERT_TRUE(e.trigger);
            ASSERT_TRUE(e.a == sphere || e.b == sphere);
            sawEnter |= e.phase == ContactPhase::Enter;
            sawExit |= e.phase == ContactPhase::Exit;
            sawStay |= e.phase == ContactPhase::Stay;
        }
        // Allow a hair of tolerance right at the surface.
        const float gap = (c - q).magnitude() - 0.5f;
        if (std::fabs(gap) < 1e-3f) {
            // This close to the surface either answer is accepted, and inside follows what the
            // world reported, so that the next step is judged against the world's own state.
            inside = sawEnter || sawStay;
        } else {
            // Exactly one phase is right for a touching pair, and none for a pair that was apart
            // and still is.
            EXPECT_EQ(sawEnter, overlaps && !inside) << "step " << i;
            EXPECT_EQ(sawStay, overlaps && inside) << "step " << i;
            EXPECT_EQ(sawExit, !overlaps && inside) << "step " << i;
            inside = overlaps;
        }
        enters += sawEnter;
        exits += sawExit;
    }
    // One pass through the box must give one enter and one exit, with no flicker at the corners.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST(PhysicsWorld, RestingContactStaysWithoutFlicker) {
    PhysicsWorld w;
    w.AddCollider({ShapeType::Mesh, {}, {}, 0, 0, 1, Ground(50)}, At({}), 0, false);
    // This floor spans 60 to 80 on x and the mesh ends at 50, so each body meets one ground only.
    // Both tops are at y 0.
    w.AddCollider(Box({20, 1, 20}), At({70, -0.5f, 0}), 0, false);
    const BodyId box = w.AddBody(At({0, 1, 0}), BodyType::Dynamic, 1);
    w.AddCollider(Box({1, 1, 1}), At({}), 0, false, box);
    const BodyId ball = w.AddBody(At({70, 1, 0}), BodyType::Dynamic, 1);
    w.AddCollider(Sphere(0.5f), At({}), 0, false, ball);
    int enters = 0, exits = 0, stays = 0;
    // 300 steps of 0.02 make six seconds, enough for the short drop and for the box to fall
    // asleep.
    for (int i = 0; i < 300; ++i)
        for (const ContactEvent& e : w.Step(0.02f)) {
            EXPECT_FALSE(e.trigger);
            enters += e.phase == ContactPhase::Enter;
            exits += e.phase == ContactPhase::Exit;
            if (e.phase == ContactPhase::Stay) {
                ++stays;
                ASSERT_FALSE(e.contacts.empty());
                EXPECT_GT(e.contacts[0].normal.magnitude(), 0.9f);
            }
        }
    // One enter for the box on the mesh and one for the ball on the floor.
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 0);
    // Two pairs over 300 steps give at most 600 events. More than 500 leaves room for the fall and
    // demands that resting pairs go on reporting.
    EXPECT_GT(stays, 500);
    EXPECT_NEAR(w.BodyPose(box).position.y, 0.5f, 0.05f);
    EXPECT_TRUE(w.IsSleeping(box));
}

TEST(PhysicsWorld, RemovingADisabledOrFlippedColliderEndsItsPairs) {
    PhysicsWorld w;
    const ColliderId zone = w.AddCollider(Box({4, 4, 4}), At({}), 0, true);
    const BodyId body = w.AddBody(At({}), BodyType::Kinematic, 1);
    const ColliderId probe = w.AddCollider(Sphere(0.5f), At({}), 0, false, body);
    // The probe starts inside the zone, so the very first step holds a single event for the pair.
    ASSERT_EQ(w.Step(0.02f).size(), 1u);
    // Flipping the zone solid: the trigger pair exits; kinematic against static reports nothing.
    w.SetColliderTrigger(zone, false);
    auto events = w.Step(0.02f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    EXPECT_TRUE(events[0].trigger);
    w.SetColliderTrigger(zone, true);
    // The exit cleared the pair, so the same overlap now counts as an Enter and not as a Stay.
    ASSERT_EQ(w.Step(0.02f)[0].phase, ContactPhase::Enter);
    w.SetColliderEnabled(probe, false);
    // A disabled collider's exit is delivered by the next step, unlike that of a removed one,
    // which the removal itself returns.
    events = w.Step(0.02f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    w.SetColliderEnabled(probe, true);
    ASSERT_EQ(w.Step(0.02f)[0].phase, ContactPhase::Enter);
    // The exits are handed back here, and the step that follows must not report them a second
    // time.
    const auto exits = w.RemoveCollider(zone);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].phase, ContactPhase::Exit);
    EXPECT_TRUE(w.Step(0.02f).empty());
}

// The three shapes overlap one another, two of them as triggers, but none has a body, so no pair
// is reported.
TEST(PhysicsWorld, StaticCollidersReportNothingToEachOther) {
    PhysicsWorld w;
    w.AddCollider(Box({2, 2, 2}), At({}), 0, true);
    w.AddCollider(Box({2, 2, 2}), At({0.5f, 0, 0}), 0, false);
    w.AddCollider(Sphere(1), At({0, 0.5f, 0}), 0, true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(w.Step(0.02f).empty());
}

TEST(PhysicsWorld, LayerMatrixFiltersPairs) {
    PhysicsWorld w;
    w.AddCollider(Box({2, 2, 2}), At({}), 8, true);
    const BodyId body = w.AddBody(At({}), BodyType::Kinematic, 1);
    w.AddCollider(Sphere(0.5f), At({}), 9, false, body);
    w.IgnoreLayerCollision(8, 9);
    // Set as 8 and 9, asked as 9 and 8: the order of the layers makes no difference.
    EXPECT_TRUE(w.GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(w.Step(0.02f).empty());
    w.IgnoreLayerCollision(8, 9, false);
    // The pair has overlapped all along; it enters in the first step after the filter is lifted.
    ASSERT_EQ(w.Step(0.02f).size(), 1u);
}

TEST(PhysicsWorld, RaycastTakesTheFirstHitWithinMaskLengthAndTriggerChoice) {
    PhysicsWorld w;
    // Three targets in line on z: the trigger's front is at 4, the near box's at 9 and the far
    // sphere's at 19. Each query below removes the closest one left by a different rule.
    const ColliderId trigger = w.AddCollider(Box({2, 2, 2}), At({0, 0, 5}), 0, true);
    const ColliderId near = w.AddCollider(Box({2, 2, 2}), At({0, 0, 10}), 3, false);
    const ColliderId far = w.AddCollider(Sphere(1), At({0, 0, 20}), 0, false);
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
    auto hit = w.Raycast(o, fwd, INFINITY, kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, trigger);
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    hit = w.Raycast(o, fwd, INFINITY, kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_NEAR(hit->point.z, 9, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    // Leaves out layer 3, where the near box is, so the ray goes on to the sphere.
    hit = w.Raycast(o, fwd, INFINITY, ~(1 << 3), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->distance, 19, 1e-3f);
    // The near box begins at 9, just past the length of 8.5.
    EXPECT_FALSE(w.Raycast(o, fwd, 8.5f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_FALSE(w.Raycast(o, {0, 0, -1}, INFINITY));
    // A direction of zero length is answered with no hit.
    EXPECT_FALSE(w.Raycast(o, {0, 0, 0}, INFINITY));
}

TEST(PhysicsWorld, OverlapSphereIsExactNotBoundingBoxes) {
    PhysicsWorld w;
    const ColliderId box = w.AddCollider(Box({2, 2, 2}), At({}), 0, false);
    const ColliderId zone = w.AddCollider(Sphere(1), At({5, 0, 0}), 0, true);
    // Near the box's corner: inside its bounding box region, outside the shapes.
    EXPECT_TRUE(w.OverlapSphere({1.5f, 1.5f, 0}, 0.6f).empty());
    // The box's face at x 1 is 0.5 away, within the radius of 0.6. The corner case above is 0.71
    // away.
    auto found = w.OverlapSphere({1.5f, 0, 0}, 0.6f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], box);
    // Reaches from 1.5 to 4.5 on x: past the box, which ends at 1, and into the zone, which begins
    // at 4.
    found = w.OverlapSphere({3, 0, 0}, 1.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], zone);
    EXPECT_TRUE(w.OverlapSphere({3, 0, 0}, 1.5f, kAllLayers, QueryTriggers::Ignore).empty());
    // Reaches from 0.5 to 4.5 and so meets both; triggers are included unless the caller says
    // otherwise.
    EXPECT_EQ(w.OverlapSphere({2.5f, 0, 0}, 2, kAllLayers).size(), 2u);
}

TEST(PhysicsWorld, ExplosionPushesAwayWithLinearFalloff) {
    // Uses a new world per call, without gravity, so the velocity comes from the explosion alone.
    // It is read without a step, since the impulse acts at once.
    auto speedAt = [](float x, float radius) {
        PhysicsWorld w;
        w.SetGravity({});
        const BodyId b = w.AddBody(At({x, 0, 0}), BodyType::Dynamic, 1);
        w.AddCollider(Sphere(0.5f), At({}), 0, false, b);
        w.AddExplosionForce(b, 10, {0, 0, 0}, radius, 0, ForceMode::Impulse);
        return w.Velocity(b);
    };
    const Vector3 close = speedAt(1.5f, 4);  // surface 1 from the centre
    const Vector3 farther = speedAt(3.5f, 4);  // surface 3 from the centre
    // The falloff is 1 - distance / radius, measured to the surface: 10 * (1 - 1/4) = 7.5 here and
    // 10 * (1 - 3/4) = 2.5 below.
    EXPECT_NEAR(close.x, 10 * (1 - 1.0f / 4), 0.05f);
    EXPECT_NEAR(farther.x, 10 * (1 - 3.0f / 4), 0.05f);
    EXPECT_NEAR(close.y, 0, 1e-4f);
    EXPECT_EQ(speedAt(5, 4), Vector3::zero());  // beyond the radius
    EXPECT_NEAR(speedAt(50, 0).x, 10, 1e-3f);   // radius 0: full force anywhere
}

TEST(PhysicsWorld, MovePositionLastRequestOfAStepWins) {
    PhysicsWorld w;
    w.SetGravity({});
    const BodyId b = w.AddBody(At({0, 0, 0}), BodyType::Dynamic, 1);
    w.AddCollider(Sphere(0.5f), At({}), 0, false, b);
    const Vector3 start = w.BodyPose(b).position;
    w.MovePosition(b, start + Vector3{1, 0, 0});
    // Also counted from start, so adding the two requests would show as x 1 in the result.
    w.MovePosition(b, start + Vector3{0, 0, 2});
    EXPECT_EQ(w.BodyPose(b).position, start);  // nothing moves before the step
    w.Step(0.02f);
    EXPECT_NEAR(w.BodyPose(b).position.x, 0, 1e-4f);
    EXPECT_NEAR(w.BodyPose(b).position.z, 2, 1e-4f);
}

TEST(PhysicsWorld, BadNumbersAreIgnored) {
    PhysicsWorld w;
    const BodyId b = w.AddBody(At({0, 1, 0}), BodyType::Dynamic, 1);
    w.AddCollider(Sphere(0.5f), At({}), 0, false, b);
    // The force, the target and the pose each hold a number that is not finite; after the step the
    // body's position must still be finite.
    w.AddForce(b, {NAN, 0, 0});
    w.MovePosition(b, {INFINITY, 0, 0});
    w.SetBodyPose(b, {{NAN, 0, 0}, {}});
    w.Step(0.02f);
    EXPECT_TRUE(std::isfinite(w.BodyPose(b).position.x));
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 7 points past the two vertices, and four indices do not make whole triangles. Nothing
    // is compared afterwards: the test asks only that adding the mesh and stepping get through.
    mesh->indices = {0, 1, 7, 0};
    w.AddCollider({ShapeType::Mesh, {}, {}, 0, 0, 1, mesh}, At({}), 0, false);
    w.Step(0.02f);
}

}  // namespace
}  // namespace sj

namespace sj {
namespace {

// The stays of a pair neither side hears are left out of the step's events; its enter and exit
// come as ever, and AllStays still gives every stay of the step.
TEST(PhysicsWorld, StaysComeOnlyForPairsOneSideHears) {
    PhysicsWorld w;
    const ColliderId zone = w.AddCollider(Box({4, 4, 4}), At({}), 0, true);
    const BodyId body = w.AddBody(At({10, 0, 0}), BodyType::Kinematic, 1);
    const ColliderId probe = w.AddCollider(Sphere(0.5f), At({}), 0, false, body);
    // Hearing is set per collider, and a pair's stays are dropped only when both sides are off.
    w.SetColliderHearsStays(zone, false);
    w.SetColliderHearsStays(probe, false);
    // Each call runs one step, so every check below also moves the world on.
    const auto phases = [&] {
        std::vector<ContactPhase> out;
        for (const ContactEvent& e : w.Step(0.02f)) out.push_back(e.phase);
        return out;
    };
    using P = std::vector<ContactPhase>;
    w.MovePosition(body, {0, 0, 0});
    EXPECT_EQ(phases(), P{ContactPhase::Enter});
    EXPECT_EQ(phases(), P{});
    // The step just taken returned no events, yet its stay is still listed here.
    ASSERT_EQ(w.AllStays().size(), 1u);
    EXPECT_EQ(w.AllStays()[0].phase, ContactPhase::Stay);
    EXPECT_TRUE(w.AllStays()[0].a == zone || w.AllStays()[0].b == zone);
    // One hearing side is enough to bring the stays back, without a new enter.
    w.SetColliderHearsStays(probe, true);
    EXPECT_EQ(phases(), P{ContactPhase::Stay});
    w.SetColliderHearsStays(probe, false);
    w.MovePosition(body, {10, 0, 0});
    EXPECT_EQ(phases(), P{ContactPhase::Exit});
}

}  // namespace
}  // namespace sj
