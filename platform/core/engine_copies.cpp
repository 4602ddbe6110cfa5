// Copies: Instantiate deep-copies an object tree and points its references into the copy.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"
#include "platform/core/log.h"

namespace sj {

using engine_detail::EraseValue;

// Works depth first and adds each source and copy pair to map. Fields are copied as they are, so
// references still point into the original until Instantiate rewrites them from the finished map.
// Call it inside a construction batch, or CreateObject refreshes each object before it is filled
// in.
GameObject& Engine::CopyTree(const GameObject& src, Transform* parent,
                             std::vector<std::pair<const Object*, Object*>>& map) {
    GameObject& dst = CreateObject(src.name_);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    Transform& dt = dst.transform();
    const Transform& st = src.transform();
    dt.localPosition_ = st.localPosition_;
    dt.localRotation_ = st.localRotation_;
    dt.localScale_ = st.localScale_;
    dt.Changed();
    // CreateObject lists every new object as a root, so a child has to leave roots_ again. The
    // links are set directly because the local values are already right.
    if (parent) {
        EraseValue(roots_, &dst);
        dt.parent_ = parent;
        parent->children_.push_back(&dt);
    }
    map.emplace_back(&src, &dst);
    map.emplace_back(&st, &dt);
    for (const auto& c : src.components_) {
        if (c->IsDestroyed()) continue;
        const ComponentType& type = c->Type();
        if (!type.create) {
            Log::Error("Cannot copy " + c->DebugName() + ": its type cannot be created");
            continue;
        }
        std::unique_ptr<Component> copy = type.create();
        Component& made = *copy;
        // Fields and enabled_ are filled in before AddComponent, so whatever attaching sets off
        // sees the copied values.
        for (const FieldInfo* f : type.AllFields())
            f->type->copy(f->address(static_cast<Component*>(&made)), f->address(static_cast<Component*>(c.get())));
        if (auto* sb = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour&>(made).enabled_ = sb->enabled_;
        dst.AddComponent(std::move(copy), type);
        map.emplace_back(c.get(), &made);
    }
    for (const Transform* child : st.children_) CopyTree(child->gameObject(), &dt, map);
    return dst;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    BeginConstruction();
    std::vector<std::pair<const Object*, Object*>> map;
    // The copy is built without a parent and attached at the end. If parent lay inside the
    // original, linking it now would make the walk over children meet the copy itself and never
    // finish.
    GameObject& copy = CopyTree(original, nullptr, map);
    copy.SetName(original.name_ + "(Clone)");
    // Refs that pointed into the original tree now point at the same place in the copy.
    std::sort(map.begin(), map.end());
    for (const auto& [from, to] : map) {
        auto* c = dynamic_cast<Component*>(to);
        if (!c || dynamic_cast<Transform*>(c)) continue;
        for (const FieldInfo* f : c->Type().AllFields()) {
            VisitRefs(f->address(static_cast<Component*>(c)), *f->type, [&](RefBase& r) {
                const Object* target = r.object();
                if (!target) return;
                // The search relies on null sorting ahead of the real copy, so it lands on the
                // entry for target if there is one. References to objects outside the tree find no
                // entry and stay shared with the original.
                const auto it = std::lower_bound(map.begin(), map.end(), std::make_pair(target, static_cast<Object*>(nullptr)));
                if (it != map.end() && it->first == target) r.Reset(it->second);
            });
        }
    }
    if (parent) copy.transform().SetParent(parent, worldPositionStays);
    EndConstruction();
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    // This outer batch holds back waking when the inner Instantiate ends its own: the depth goes
    // 1, 2, 1, 0. Awake therefore sees the final position and rotation.
    BeginConstruction();
    GameObject& copy = Instantiate(original, parent, false);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    EndConstruction();
    return copy;
}

// ---- helpers --------------------------------------------------------------------------------

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().Instantiate(original, parent, worldPositionStays);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}

}  // namespace sj
