// Physics through the engine: components, the fixed step, and contacts delivered to behaviours.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/engine_test.h"

namespace sj {
namespace {

// Counts every contact callback it hears, by kind and by the other side's name.
class Listener : public Behaviour {
public:
    // Keys are the callback names without their On, such as TriggerEnter. A count runs over every
    // partner met, so only lastOther tells who was behind the latest one.
    std::map<std::string, int> count;
    std::string lastOther;
    // Changes only in OnCollisionEnter; stays and exits leave the last value standing.
    Vector3 lastNormal;
    // Optional hook that lets a test act from inside the callback, while contacts are still being
    // delivered.
    std::function<void(Collider&)> onTriggerEnter;
    void Note(const std::string& what, const GameObject& other) {
        ++count[what];
        lastOther = other.name();
    }
    void OnTriggerEnter(Collider& c) override {
        // Counting comes before the hook, so the enter is on record even if the hook deactivates
        // this very object.
        Note("TriggerEnter", c.gameObject());
        if (onTriggerEnter) onTriggerEnter(c);
    }
    void OnTriggerStay(Collider& c) override { Note("TriggerStay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Note("TriggerExit", c.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", *c.gameObject);
        // Without contacts there is no normal to take, and lastNormal keeps its earlier value.
        if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.gameObject); }
    // A kind that was never heard reads as 0, because the map inserts a zero for an absent key. A
    // misspelt key reads as 0 too, so check the spelling when expecting 0.
    int operator[](const std::string& k) { return count[k]; }
};

// Builds the two sides of a contact, each with a Listener. The tests change the scene, let Frames
// run the steps, and then compare the counts read through L.
class PhysicsComponents : public test::EngineTest {
protected:
    // A static trigger box: it has no Rigidbody, so it is the mover that brings the pair to life.
    // The size is the full edge length, so {4, 4, 4} at the origin reaches from -2 to 2 on each
    // axis.
    GameObject& Zone(Vector3 at, Vector3 size) {
        GameObject& o = GameObject::Create("zone");
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        o.AddComponent<Listener>();
        return o;
    }
    // A kinematic mover with a sphere, like an agent's body.
    GameObject& Mover(Vector3 at, const std::string& name = "mover") {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().radius = 0.5f;
        // Kinematic, so the mover stays where its transform is put, and against a static collider
        // it yields trigger contacts but no collisions.
        o.AddComponent<Rigidbody>().isKinematic = true;
        o.AddComponent<Listener>();
        return o;
    }
    // The object must carry a Listener, since the result is dereferenced unchecked. Zone and Mover
    // add one; water and ground in the tests below have none.
    static Listener& L(GameObject& o) { return *o.GetComponent<Listener>(); }
};

// Each row: something done to the mover while it sits in the zone, and what both sides hear.
struct Sequence {
    const char* name;
    // Runs once the pair has had its enter and three stays; a row uses whichever side it needs.
    std::function<void(GameObject& mover, GameObject& zone)> act;
    int exitsOnZone;   // OnTriggerExit heard by the zone after the act
    int staysAfter;    // further stays heard by the zone over the next frames
};

// Every row builds a new pair, brings it to the same state of one enter and three stays, then acts
// and watches five more frames. The last row does nothing and is the control: five stays and no
// exit.
TEST_F(PhysicsComponents, TriggerSequences) {
    const std::vector<Sequence> table = {
        {"moves out", [](GameObject& m, GameObject&) { m.transform().SetPosition({10, 0, 0}); }, 1, 0},
        {"collider disabled", [](GameObject& m, GameObject&) { m.GetComponent<SphereCollider>()->SetEnabled(false); }, 1, 0},
        {"object deactivated", [](GameObject& m, GameObject&) { m.SetActive(false); }, 1, 0},
        // Removal comes at the end of the frame: that frame's step still sees the pair.
        {"object destroyed", [](GameObject& m, GameObject&) { Destroy(m); }, 1, 1},
        {"zone turned solid", [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->isTrigger = false; }, 1, 0},
        {"zone collider destroyed", [](GameObject&, GameObject& z) { Destroy(*z.GetComponent<BoxCollider>()); }, 1, 1},
        {"nothing", [](GameObject&, GameObject&) {}, 0, 5},
    };
    for (const Sequence& row : table) {
        SCOPED_TRACE(row.name);
        GameObject& zone = Zone({0, 0, 0}, {4, 4, 4});
        // The sphere reaches from -10.5 to -9.5 on x and the zone begins at -2, so the first
        // frames must stay silent.
        GameObject& mover = Mover({-10, 0, 0});
        // The row that destroys the mover leaves the plain reference unusable by the time of the
        // cleanup, so the final Destroy goes through this handle instead.
        const Ref<GameObject> moverRef(mover);
        Frames(2);
        EXPECT_EQ(L(zone)["TriggerEnter"], 0);
        mover.transform().SetPosition({0, 0, 0});
        Frames(1);
        EXPECT_EQ(L(zone)["TriggerEnter"], 1);
        EXPECT_EQ(L(mover)["TriggerEnter"], 1);
        EXPECT_EQ(L(zone).lastOther, "mover");
        EXPECT_EQ(L(mover).lastOther, "zone");
        Frames(3);
        // The frame that brought the enter brought no stay, so three more frames give exactly
        // three.
        EXPECT_EQ(L(zone)["TriggerStay"], 3);
        // Taken just before the act, so that staysAfter counts only what follows it.
        const int staysBefore = L(zone)["TriggerStay"];
        row.act(mover, zone);
        Frames(5);
        EXPECT_EQ(L(zone)["TriggerExit"], row.exitsOnZone);
        // When the mover is destroyed, the first of the five frames still adds a stay, the next
        // brings the exit, and the rest are silent: one stay, one exit.
        EXPECT_EQ(L(zone)["TriggerStay"] - staysBefore, row.staysAfter);
        EXPECT_EQ(L(zone)["TriggerEnter"], 1);
        EXPECT_EQ(L(zone)["CollisionEnter"], 0);  // kinematic against static: no collision
        Destroy(zone);
        Destroy(moverRef);
        // Destroyed objects go at the end of a frame. Without this one, the old zone would still
        // be there at the origin when the next row begins.
        Frames(1);
    }
}

TEST_F(PhysicsComponents, ReactivatedMoverEntersAgainAndFlipBackReports) {
    GameObject& zone = Zone({0, 0, 0}, {4, 4, 4});
    GameObject& mover = Mover({0, 0, 0});
    // The two are created overlapping, and the first step reports the enter although nothing has
    // moved.
    Frames(1);
    mover.SetActive(false);
    Frames(1);
    mover.SetActive(true);
    Frames(1);
    EXPECT_EQ(L(zone)["TriggerEnter"], 2);
    EXPECT_EQ(L(zone)["TriggerExit"], 1);
    // The deactivated side hears nothing while inactive.
    EXPECT_EQ(L(mover)["TriggerExit"], 0);
    // Turning the zone solid ends the trigger pair, and turning it back starts a new one. That
    // takes the zone from 1 exit to 2 and from 2 enters to 3.
    zone.GetComponent<BoxCollider>()->isTrigger = false;
    Frames(1);
    zone.GetComponent<BoxCollider>()->isTrigger = true;
    Frames(1);
    EXPECT_EQ(L(zone)["TriggerExit"], 2);
    EXPECT_EQ(L(zone)["TriggerEnter"], 3);
}

// A collider moved while disabled, and enabled again after frames in which nothing moved at all,
// is where it was put, not where it was last seen.
TEST_F(PhysicsComponents, ColliderMovedWhileDisabledIsWhereItWasPutWhenEnabledInAQuietWorld) {
    GameObject& zone = Zone({20, 0, 0}, {4, 4, 4});
    Mover({0, 0, 0});
    Frames(2);
    auto* box = zone.GetComponent<BoxCollider>();
    // Disabling has to come before the move, so that the new position is set while the collider is
    // out of play.
    box->SetEnabled(false);
    zone.transform().SetPosition({0, 0, 0});
    Frames(3);
    box->SetEnabled(true);
    Frames(1);
    // The mover sits at the origin. At its old place the box would span 18 to 22 on x and miss it,
    // so this enter proves the new position was used.
    EXPECT_EQ(L(zone)["TriggerEnter"], 1);
}

TEST_F(PhysicsComponents, CoinDeactivatingItselfOnEnterIsNotHeardAgain) {
    GameObject& coin = Zone({0, 0, 0}, {1, 1, 1});
    // Runs during delivery of the enter, so the coin goes inactive before the step's callbacks are
    // finished.
    L(coin).onTriggerEnter = [&](Collider&) { coin.SetActive(false); };
    GameObject& player = Mover({0, 0, 0}, "player");
    Frames(5);
    EXPECT_EQ(L(coin)["TriggerEnter"], 1);
    // The player hears its enter too, even though the coin switches itself off in its own
    // callback.
    EXPECT_EQ(L(player)["TriggerEnter"], 1);
    EXPECT_EQ(L(player)["TriggerExit"], 1);  // the coin's collider went with its object
    // The coin is gone before the next step, so the pair goes from enter straight to exit.
    EXPECT_EQ(L(player)["TriggerStay"], 0);
}

// The collider sits on a child and the Rigidbody on its parent, and both objects hear each contact
// once.
TEST_F(PhysicsComponents, ChildColliderReportsToItselfAndToTheBodysObject) {
    GameObject& animal = GameObject::Create("animal");
    animal.AddComponent<Rigidbody>().isKinematic = true;
    animal.AddComponent<Listener>();
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&animal.transform());
    body.transform().SetLocalPosition({0, 0, 2});
    auto& trigger = body.AddComponent<CapsuleCollider>();
    trigger.isTrigger = true;
    body.AddComponent<Listener>();
    GameObject& water = GameObject::Create("water");
    // The water spans 5 to 7 on z. The child starts at 2; with the parent at 3 its centre comes to
    // 5, on the near face, and the capsule's radius carries it inside.
    water.transform().SetPosition({0, 0, 6});
    water.AddComponent<BoxCollider>().size = {2, 2, 2};
    water.GetComponent<BoxCollider>()->isTrigger = true;
    Frames(2);
    EXPECT_EQ(L(body)["TriggerEnter"], 0);
    animal.transform().SetPosition({0, 0, 3});  // the child, 2 ahead, is now in the water
    Frames(1);
    EXPECT_EQ(L(body)["TriggerEnter"], 1);
    EXPECT_EQ(L(animal)["TriggerEnter"], 1);
    EXPECT_EQ(L(animal).lastOther, "water");
    EXPECT_EQ(trigger.attachedRigidbody(), animal.GetComponent<Rigidbody>());
    // Raising the capsule's centre out of the water ends the contact.
    trigger.center = {0, 5, 0};
    // No transform has moved here; the changed centre alone must reach the physics. The water's
    // top is at y 1, well below the new centre.
    Frames(1);
    EXPECT_EQ(L(body)["TriggerExit"], 1);
    EXPECT_EQ(L(animal)["TriggerExit"], 1);
}

TEST_F(PhysicsComponents, DynamicBodyFallsCollidesAndWritesItsPoseBack) {
    GameObject& ground = GameObject::Create("ground");
    // Centre at -0.5 and height 1 put the top of the ground at y 0, so a ball of radius 0.5 comes
    // to rest with its centre at 0.5.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {20, 1, 20};
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<Listener>();
    Frames(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    // A single enter over the whole fall and rest shows that the resting contact does not break
    // and start again.
    EXPECT_EQ(L(ball)["CollisionEnter"], 1);
    EXPECT_EQ(L(ball).lastOther, "ground");
    EXPECT_NEAR(L(ball).lastNormal.y, 1, 0.01f);  // from the ground towards the ball
    EXPECT_GT(L(ball)["CollisionStay"], 10);
    ball.GetComponent<Rigidbody>()->AddForce({0, 400, 0}, ForceMode::Impulse);
    Frames(5);
    EXPECT_EQ(L(ball)["CollisionExit"], 1);
    EXPECT_GT(ball.transform().position().y, 1);
}

TEST_F(PhysicsComponents, MovePositionOfThePlayerLastRequestWinsAndPushesProps) {
    GameObject& player = GameObject::Create("player");
    auto& rb = player.AddComponent<Rigidbody>();
    // With gravity off, the position after the step comes from the requested move alone.
    rb.useGravity = false;
    rb.constraints = FreezeRotation;
    player.AddComponent<CapsuleCollider>();
    GameObject& prop = GameObject::Create("prop");
    prop.transform().SetPosition({3, 0, 0});
    prop.AddComponent<BoxCollider>();
    prop.AddComponent<Rigidbody>().useGravity = false;
    Frames(1);
    rb.MovePosition(rb.position() + Vector3{0, 0, 1});
    // Nothing moves before the step, so both requests start from the same position. Were they
    // added up, the player would end at {1, 0, 1}; instead the first is dropped.
    rb.MovePosition(rb.position() + Vector3{1, 0, 0});
    Frames(1);
    EXPECT_NEAR(player.transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(player.transform().position().z, 0, 1e-3f);
    // The player is now at x 1 and the prop's centre at 3, exactly the radius away. The falloff is
    // measured to the surface, which is nearer, so some push remains.
    prop.GetComponent<Rigidbody>()->AddExplosionForce(10, player.transform().position(), 2, 0, ForceMode::Impulse);
    Frames(1);
    EXPECT_GT(prop.GetComponent<Rigidbody>()->velocity().x, 0);  // away from the player
    GameObject& far = GameObject::Create("far");
    far.transform().SetPosition({10, 0, 0});
    far.AddComponent<BoxCollider>();
    far.AddComponent<Rigidbody>().useGravity = false;
    Frames(1);
    far.GetComponent<Rigidbody>()->AddExplosionForce(10, player.transform().position(), 2, 0, ForceMode::Impulse);
    Frames(1);
    // At 9 from the player it is far outside the radius of 2, and with gravity off its velocity
    // must be exactly zero.
    EXPECT_EQ(far.GetComponent<Rigidbody>()->velocity(), Vector3::zero());
}

TEST_F(PhysicsComponents, RaycastAndOverlapSeeTheObjectsWhereTheyAreNow) {
    GameObject& wall = GameObject::Create("wall");
    wall.AddComponent<BoxCollider>().size = {4, 4, 1};
    wall.SetLayer(8);
    // Behind the start of the rays, so it cannot be hit by them; it serves the overlap checks.
    GameObject& animal = Mover({0, 0, -8}, "animal");
    Frames(1);
    wall.transform().SetPosition({0, 0, 10});  // moved since the last step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform->gameObject().name(), "wall");
    // The wall is 1 thick and centred at z 10, so its near face is at 9.5. At its old place it
    // would have enclosed the ray's start.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f));
    // The mask leaves out layer 8, the wall's own, and nothing else stands ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, ~(1 << 8)));
    auto found = Physics::OverlapSphere({0, 0, -6}, 2);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), &animal);
    // The animal's surface begins at z -7.5, which is 1.5 from the centre of the query: a radius
    // of 2 reaches it and 1.4 does not.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -6}, 1.4f).empty());
    animal.SetActive(false);
    // The deactivation shows in the query at once, with no frame in between.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -6}, 2).empty());
}

}  // namespace
}  // namespace sj
