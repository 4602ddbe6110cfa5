#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace sj {

namespace {
// Grows whenever a body joins or leaves the world: what a collider is attached to may change.
std::uint64_t bodiesEpoch = 1;
}  // namespace

void Collider::BodiesChanged() { ++bodiesEpoch; }

Rigidbody* Collider::attachedRigidbody() const {
    // A new parent bumps this transform's stamp; a body enabled or disabled bumps the epoch.
    const std::uint64_t stamp = transform().changeStamp();
    if (stamp == bodyStamp_ && bodiesEpoch == bodyEpoch_) return body_.get();
    Rigidbody* found = nullptr;
    for (const Transform* t = &transform(); t && !found; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->id_.valid()) found = rb;
    body_ = Ref<Rigidbody>(found);
    bodyStamp_ = stamp;
    bodyEpoch_ = bodiesEpoch;
    return found;
}

void Collider::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Enable(*this); }
void Collider::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Disable(*this); }
void Collider::OnDestroy() { PhysicsSystem::Of(gameObject().engine()).Remove(*this); }

}  // namespace sj
