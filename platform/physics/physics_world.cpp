/*
 * Guards the world-wide settings and the step against bad input, then hands them to Impl, which
 * holds all the state, Bullet's world included.
 */
#include "platform/physics/physics_world.h"

#include <string>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace sj {

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) return;
    impl_->settings.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet's setGravity also writes to bodies already in the world, so those without gravity and
    // kinematic ones are zeroed again afterwards.
    for (auto& b : impl_->bodies)
        if (b.alive && b.inWorld && (!b.useGravity || b.type == BodyType::Kinematic)) b.rb->setGravity({0, 0, 0});
}
Vector3 PhysicsWorld::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Both rows change because pair checks read just one: ignoring 3 and 5 clears bit 5 of row 3
    // and bit 3 of row 5.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore) impl_->layerCollides[x] &= ~(1u << y);
        else impl_->layerCollides[x] |= 1u << y;
    }
    // Bullet asks the filter as a pair forms, so existing pairs need filtering anew.
    impl_->RefilterAll();
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(impl_->layerCollides[a] >> b & 1u);
}

void PhysicsWorld::SetColliderHearsStays(ColliderId id, bool hears) {
    if (impl_->Collider(id)) impl_->hearsStays[id.index] = hears;
}

const std::vector<ContactEvent>& PhysicsWorld::AllStays() { return impl_->tracker.AllStays(impl_->touching); }

const std::vector<ContactEvent>& PhysicsWorld::Step(float dt) {
    // Static, as a reference to it is returned.
    static const std::vector<ContactEvent> none;
    if (!Finite(dt) || dt <= 0) return none;
    return impl_->Step(dt);
}

}  // namespace sj
