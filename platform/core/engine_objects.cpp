// Scene objects: creation, waking, activity in the hierarchy, roots and construction batches.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"

namespace sj {

using engine_detail::EraseValue;

// The engine owns the object through objects_; roots_ holds a bare pointer. During a batch
// RefreshActive would do nothing, so the object is noted in constructed_ for EndConstruction to
// activate.
GameObject& Engine::CreateObject(const std::string& name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name, false)));
    GameObject& o = *objects_.back();
    roots_.push_back(&o);
    if (constructionDepth_ > 0)
        constructed_.push_back(&o);
    else
        RefreshActive(o);
    return o;
}

// A template enters neither objects_ nor roots_, and the activity code skips it, so its behaviours
// do not wake. CopyTree builds through CreateObject, which makes a copy of a template an ordinary
// object.
GameObject& Engine::CreateTemplate(const std::string& name) {
    templates_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name, true)));
    return *templates_.back();
}

// Destroyed objects stay in objects_ until CollectGarbage, hence the check. The returned pointers
// are not owned and last no longer than that.
std::vector<GameObject*> Engine::Objects(bool includeInactive) const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroyed_ && (includeInactive || o->activeInHierarchy_)) out.push_back(o.get());
    return out;
}

void Engine::AttachComponent(GameObject& o, Component& c) {
    if (o.isTemplate_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    const ComponentType& t = c.Type();
    if (t.hasFixedUpdate) fixedList_.push_back(b);
    if (t.hasUpdate) updateList_.push_back(b);
    if (t.hasLateUpdate) lateList_.push_back(b);
    // A component on an inactive object is left alone here; RefreshActive wakes it when the object
    // turns active.
    if (constructionDepth_ == 0) {
        if (o.activeInHierarchy_) Wake(*b);
    } else if (o.activeInHierarchy_) {
        lateWake_.emplace_back(b);  // added to a live object while a tree is being built
    }
}

// Awake runs once, even for a disabled behaviour. The flag is set before the call so that a nested
// Wake cannot run it again.
void Engine::Wake(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Call(b, "Awake", [&] { b.Awake(); });
    }
    // Checked after Awake, which may have disabled or destroyed the behaviour or deactivated its
    // object.
    if (b.enabled_ && !b.IsDestroyed() && b.gameObject().activeInHierarchy_) SetLive(b, true);
}

void Engine::SetLive(Behaviour& b, bool live) {
    if (b.live_ == live) return;
    b.live_ = live;
    if (live) {
        if (!b.started_) startQueue_.push_back(&b);
        Call(b, "OnEnable", [&] { b.OnEnable(); });
    } else {
        Call(b, "OnDisable", [&] { b.OnDisable(); });
    }
}

void Engine::BehaviourEnabledChanged(Behaviour& b) {
    GameObject& o = b.gameObject();
    // Before Awake a change needs no action, since Wake reads enabled_ itself.
    if (o.isTemplate_ || !b.awoken_) return;
    SetLive(b, b.enabled_ && o.activeInHierarchy_);
}

void Engine::RefreshActive(GameObject& root) {
    if (constructionDepth_ > 0 || root.isTemplate_) return;
    // Walk a snapshot: callbacks may add, move or remove objects while we go.
    std::vector<Ref<GameObject>> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        subtree.emplace_back(&o);
        for (Transform* c : o.transform().children()) collect(c->gameObject());
    };
    collect(root);
    for (const Ref<GameObject>& ref : subtree) {
        GameObject* o = ref.get();
        if (!o || o->destroyed_) continue;
        const Transform* p = o->transform().parent();
        // The snapshot lists parents before children, so the parent's flag is already up to date.
        // If the root goes inactive, a child with activeSelf_ true still becomes inactive.
        const bool active = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& br : behaviours) {
            Behaviour* b = br.get();
            // An earlier callback may have switched the object back. That nested refresh has then
            // dealt with its behaviours, so the rest are skipped.
            if (!b || b->IsDestroyed() || o->activeInHierarchy_ != active) continue;
            if (active) {
                Wake(*b);
            } else {
                // Deactivating the object also ends its routines, whereas BehaviourEnabledChanged
                // leaves them running.
                SetLive(*b, false);
                StopRoutines(*b, nullptr);
            }
        }
    }
}

void Engine::ParentChanged(GameObject& o) {
    const bool isRoot = o.transform().parent() == nullptr;
    const bool listed = std::find(roots_.begin(), roots_.end(), &o) != roots_.end();
    if (!o.isTemplate_) {
        if (isRoot && !listed) roots_.push_back(&o);
        if (!isRoot && listed) EraseValue(roots_, &o);
    }
    RefreshActive(o);
}

int Engine::RootIndex(const GameObject& o) const {
    const auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? 0 : static_cast<int>(it - roots_.begin());
}

void Engine::SetRootIndex(GameObject& o, int index) {
    EraseValue(roots_, &o);
    // Clamped after the erase: with three roots and index 5, two remain, so the object goes in at
    // 2, the end.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &o);
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    // Taken out before anything wakes, because callbacks may open batches of their own and fill
    // constructed_ again.
    const std::vector<GameObject*> made = std::move(constructed_);
    constructed_.clear();
    std::vector<Ref<GameObject>> roots;
    // Keeps only the tops of the new trees, as RefreshActive covers what lies below. If the batch
    // made A, its child B, and C under an older object, A and C are kept.
    for (GameObject* o : made)
        if (!o->transform().parent() || std::find(made.begin(), made.end(), &o->transform().parent()->gameObject()) == made.end())
            roots.emplace_back(o);
    for (const Ref<GameObject>& r : roots)
        if (GameObject* o = r.get()) RefreshActive(*o);
    // Components added to live objects wake after the new trees, so their Awake finds those trees
    // already active.
    const std::vector<Ref<Behaviour>> late = std::move(lateWake_);
    lateWake_.clear();
    for (const Ref<Behaviour>& b : late)
        if (b && b->gameObject().activeInHierarchy()) Wake(*b.get());
}

}  // namespace sj
