// Removal: Destroy takes effect at the end of the frame it falls due; the dead are freed last.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"
#include "platform/core/log.h"

namespace sj {

using engine_detail::kTimeSlack;
using engine_detail::EraseValue;

void Engine::Destroy(Object& target, float delay) {
    if (auto* t = dynamic_cast<Transform*>(&target)) {
        Log::Error("Destroying the Transform of " + t->gameObject().Path() + " is not allowed; destroy its object");
        return;
    }
    removals_.push_back({RefBase(&target), time_.time + std::max(0.0f, delay), seq_++, !(delay > 0)});
    // Gone for the rest of the frame as far as ticks go; delayed calls still run first.
    if (!(delay > 0)) {
        removalFlagged_ = true;
        if (auto* o = dynamic_cast<GameObject*>(&target)) o->removalDue_ = true;
        if (auto* c = dynamic_cast<Component*>(&target)) c->removalDue_ = true;
    }
}

bool Engine::RemovalDue(const Behaviour& b) const {
    if (!removalFlagged_) return false;
    if (b.removalDue_) return true;
    for (const Transform* t = &b.transform(); t; t = t->parent())
        if (t->gameObject().removalDue_) return true;
    return false;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.Path());
        return;
    }
    object.persistent_ = true;
}

void Engine::RunRemovals() {
    if (removals_.empty()) {
        removalFlagged_ = false;  // whatever was flagged has gone
        return;
    }
    std::vector<Removal> due;
    std::erase_if(removals_, [&](const Removal& r) {
        if (!r.target) return true;
        if (time_.time + kTimeSlack < r.due) return false;
        due.push_back(r);
        return true;
    });
    for (const Removal& r : due)
        if (Object* o = r.target.object()) DestroyNow(*o);
    // Every object flagged so far is gone now, unless a flagged removal is still waiting
    // (made by the callbacks above): ticks can stop asking until the next one.
    if (removalFlagged_)
        removalFlagged_ = std::any_of(removals_.begin(), removals_.end(), [](const Removal& r) { return r.now; });
}

void Engine::DestroyNow(Object& target) {
    if (auto* o = dynamic_cast<GameObject*>(&target))
        DestroyObjectNow(*o);
    else if (auto* c = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*c);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        SetLive(*b, false);
        StopRoutines(*b, nullptr);
        if (b->awoken_) Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
        listsDirty_ = true;
    }
    auto& list = c.gameObject_->components_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        (*it)->ReleaseHandle();
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::DestroyObjectNow(GameObject& root, bool withCallbacks) {
    if (root.destroyed_) return;
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (o.destroyed_) return;
        o.destroyed_ = true;
        subtree.push_back(&o);
        for (Transform* c : o.transform().children()) collect(c->gameObject());
    };
    collect(root);
    auto behaviours = [](GameObject& o) {
        std::vector<Behaviour*> out;
        for (const auto& c : o.components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
        return out;
    };
    for (GameObject* o : subtree)
        for (Behaviour* b : behaviours(*o)) {
            if (withCallbacks) SetLive(*b, false);
            b->live_ = false;
            StopRoutines(*b, nullptr);
        }
    // Every OnDestroy still sees its object's other components.
    for (GameObject* o : subtree)
        for (Behaviour* b : behaviours(*o))
            if (withCallbacks && b->awoken_ && !b->destroyed_) Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
    // Unhook the tree from its parent; its own links go with it.
    if (Transform* p = root.transform().parent_) EraseValue(p->children_, &root.transform());
    root.transform().parent_ = nullptr;
    // A root is listed once: stop at it (a scene's teardown goes through them front to back).
    if (const auto it = std::find(roots_.begin(), roots_.end(), &root); it != roots_.end()) roots_.erase(it);
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_) {
            c->destroyed_ = true;
            c->ReleaseHandle();
        }
        o->transform_->destroyed_ = true;
        o->transform_->ReleaseHandle();
        o->ReleaseHandle();
    }
    listsDirty_ = true;
}

void Engine::DestroyRoots(bool keepPersistent) {
    auto doomed = [&] {
        std::vector<GameObject*> out;
        for (GameObject* o : roots_)
            if (!keepPersistent || !o->persistent_) out.push_back(o);
        return out;
    };
    // What an OnDestroy or OnDisable makes goes in the next pass, and so on for a while.
    constexpr int kPasses = 8;
    for (int pass = 0; pass < kPasses; ++pass) {
        const std::vector<GameObject*> roots = doomed();
        if (roots.empty()) return;
        for (GameObject* o : roots) DestroyObjectNow(*o);
    }
    // Something keeps making objects as fast as they go: stop the chain without more callbacks.
    const std::vector<GameObject*> rest = doomed();
    if (rest.empty()) return;
    std::string names;
    for (const GameObject* o : rest) names += (names.empty() ? "" : ", ") + o->Path();
    Log::Warning("Objects made in OnDestroy were still making more after " + std::to_string(kPasses) +
                 " passes; removed without their callbacks: " + names);
    for (GameObject* o : rest) DestroyObjectNow(*o, false);
}

void Engine::CollectGarbage() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    std::erase_if(fixedList_, gone);
    std::erase_if(updateList_, gone);
    std::erase_if(lateList_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(invokes_, [](const Invoke& i) { return !i.target; });
    // Free the objects last: nothing above may still look at them.
    std::vector<std::unique_ptr<GameObject>> dead;
    std::erase_if(objects_, [&](std::unique_ptr<GameObject>& o) {
        if (!o->destroyed_) return false;
        dead.push_back(std::move(o));
        return true;
    });
    componentGraveyard_.clear();
    dead.clear();
}

// ---- helpers --------------------------------------------------------------------------------

void Destroy(Object& target, float delay) { Engine::Current().Destroy(target, delay); }

void Destroy(const RefBase& target, float delay) {
    if (Object* o = target.object()) Engine::Current().Destroy(*o, delay);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace sj
