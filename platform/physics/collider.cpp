#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace sj {

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->id_.valid()) return rb;
    return nullptr;
}

void Collider::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Enable(*this); }
void Collider::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Disable(*this); }
void Collider::OnDestroy() { PhysicsSystem::Of(gameObject().engine()).Remove(*this); }

}  // namespace sj
