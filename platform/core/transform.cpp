/*
 * Keeps each object's pose relative to its parent and works out world values on demand by walking
 * up the parent links; no world value is cached. World setters convert their argument into the
 * parent's space and end in the local setters, which call Changed to stamp the whole subtree. Each
 * link is held twice, as parent_ and in the parent's children_, so SetParent changes both
 * together. A root's order is left to its game object.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace sj {

namespace {
std::uint64_t nextStamp = 1;
}

std::uint64_t Transform::LastStamp() { return nextStamp - 1; }

void Transform::Changed() {
    // The whole subtree shares one stamp, since moving this transform moves its descendants in the
    // world too.
    const std::uint64_t stamp = nextStamp++;
    changeStamp_ = stamp;
    if (children_.empty()) return;  // most objects: no walk, nothing allocated
    // Iterative: deep hierarchies must not recurse.
    std::vector<Transform*> stack{children_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->changeStamp_ = stamp;
        stack.insert(stack.end(), t->children_.begin(), t->children_.end());
    }
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local: under a parent turned 30 degrees about y, a world turn
    // of 90 is stored as 60 about the same axis.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion r = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion r = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: with point (1,0,0), position (2,0,0) and 180 degrees about
    // y, the offset (1,0,0) becomes (-1,0,0) and the object lands at the origin.
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 d = worldPoint - position();
    // Within about 1e-6 units there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse order, outermost parent first. With position 1 and scale 2
    // along x and no rotation, 2 maps to 5, and (5 - 1) / 2 gives 2 back.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 v = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    const Vector3 r = Quaternion::Inverse(localRotation_) * inParent;
    auto div = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values must be read before the links change, because they depend on the old parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scaled by 2 is stored as 3; on an axis where the
        // parent's scale is 0, the world value is kept as the local one.
        auto div = [](float a, float s) { return s == 0.0f ? a : a / s; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // localScale_ was written directly, and with worldPositionStays false no setter ran, so the
    // stamp is needed here.
    Changed();
    gameObject().HierarchyChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string::npos) return c;
        // A dead end doesn't stop the search: a later sibling of the same name may hold the rest
        // of the path.
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject().RootIndex();
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject().SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    std::erase(s, this);
    // Clamped after the removal, so the index counts places in the final order: in A, B, C, moving
    // A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace sj
