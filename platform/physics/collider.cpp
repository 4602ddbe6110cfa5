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
std::uint64_t Collider::BodiesEpoch() { return bodiesEpoch; }

Rigidbody* Collider::attachedRigidbody() const {
    // A body enabled or disabled bumps the epoch. Within one, the answer stands while the line
    // of parents it depends on does: a moved transform keeps it (a new parent bumps the stamp).
    const Transform& self = transform();
    const std::uint64_t stamp = self.changeStamp();
    if (bodiesEpoch == bodyEpoch_) {
        if (stamp == bodyStamp_ || bodyDepth_ == 0) return body_.get();
        if (self.parent() == bodyParent_ && (bodyDepth_ == 1 || (bodyDepth_ < 0 && !bodyParent_))) {
            bodyStamp_ = stamp;
            return body_.get();
        }
    }
    Rigidbody* found = nullptr;
    int depth = 0;
    for (const Transform* t = &self; t && !found; t = t->parent(), ++depth)
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->id_.valid()) found = rb;
    body_ = Ref<Rigidbody>(found);
    bodyStamp_ = stamp;
    bodyEpoch_ = bodiesEpoch;
    bodyParent_ = self.parent();
    bodyDepth_ = found ? depth - 1 : -1;
    return found;
}

void Collider::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Enable(*this); }
void Collider::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Disable(*this); }
void Collider::OnDestroy() { PhysicsSystem::Of(gameObject().engine()).Remove(*this); }

}  // namespace sj
