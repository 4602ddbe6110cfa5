#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace sj {

Engine* Engine::current_ = nullptr;

namespace {
// Waits compare times summed frame by frame; allow for rounding.
constexpr double kTimeSlack = 1e-5;  // game code passes float seconds (0.1f is not 0.1)

template <class T>
void EraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

Engine::Engine(EngineOptions options)
    : screenWidth(options.screenWidth), screenHeight(options.screenHeight), host_(std::move(options.host)) {
    assert(!current_ && "one engine at a time");
    if (!host_) host_ = std::make_unique<HeadlessHost>();
    current_ = this;
    Random::InitState(options.seed);
}

Engine::~Engine() {
    tearingDown_ = true;
    ForEachSystem([](EngineSystem& s) { s.Shutdown(); });
    // Objects go first, while the systems they talk to in OnDisable/OnDestroy still exist.
    for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
        const std::vector<GameObject*> roots = roots_;
        for (GameObject* o : roots) DestroyObjectNow(*o);
    }
    routines_.clear();
    invokes_.clear();
    CollectGarbage();
    objects_.clear();
    templates_.clear();
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
}

Engine* Engine::TryCurrent() { return current_; }

// ---- frames ---------------------------------------------------------------------------------

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
    // By index: a system may add another (it takes its first turn in the next pass).
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) fn(*systems_[i]);
}

void Engine::Frame(double realSeconds) {
    TimeState& t = time_;
    t.frameCount++;
    const double real = std::max(0.0, realSeconds);
    const double clamped = std::min(real, static_cast<double>(t.maximumDeltaTime));
    t.unscaledDeltaTime = static_cast<float>(real);
    t.unscaledTime += real;
    const double scaled = clamped * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;

    // 1. input
    ForEachSystem([&](EngineSystem& s) { s.PollInput(); });

    // 2. fixed steps
    t.fixedAccumulator += scaled;
    while (t.fixedAccumulator + kTimeSlack >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunStartPass();
        RunTicks(fixedList_, &Behaviour::FixedUpdate, "FixedUpdate");
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 3. Start, Update
    RunStartPass();
    RunTicks(updateList_, &Behaviour::Update, "Update");

    // 4. delayed calls, routines
    RunInvokes();
    RunRoutines(false);

    // 5. animation
    ForEachSystem([&](EngineSystem& s) { s.Animate(t.deltaTime); });

    // 6. LateUpdate
    RunTicks(lateList_, &Behaviour::LateUpdate, "LateUpdate");

    // 7. render
    ForEachSystem([&](EngineSystem& s) { s.Render(); });

    // 8. end of frame
    inEndOfFrame_ = true;
    RunRoutines(true);
    inEndOfFrame_ = false;
    RunRemovals();
    ForEachSystem([&](EngineSystem& s) { s.EndOfFrame(); });
    if (asyncLoad_) {
        AsyncLoad& a = *asyncLoad_;
        if (!a.prepared) {
            a.builder = Prepare(a.buildIndex);
            a.prepared = true;
            if (!a.builder) {
                a.op->failed_ = true;
                asyncLoad_.reset();
            } else {
                a.op->progress_ = 0.9f;
            }
        } else if (a.op->allowSceneActivation) {
            const auto load = std::move(asyncLoad_);
            SwitchScene(load->buildIndex, load->builder);
            load->op->progress_ = 1.0f;
            load->op->isDone_ = true;
        }
    }
    if (pendingScene_ >= 0) {
        const int index = std::exchange(pendingScene_, -1);
        if (const SceneBuilder builder = Prepare(index)) SwitchScene(index, builder);
    }
    CollectGarbage();
}

void Engine::RunFrames(int count, double realSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(realSeconds);
}

void Engine::Call(Behaviour& b, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (in " + b.Type().name + "." + what + " on " + b.gameObject().Path() + ")");
    }
}

void Engine::RunStartPass() {
    if (startQueue_.empty()) return;
    const std::vector<Behaviour*> queue = std::move(startQueue_);
    startQueue_.clear();
    for (Behaviour* b : queue) {
        if (b->IsDestroyed() || b->started_ || !b->live_) continue;
        b->started_ = true;
        Call(*b, "Start", [b] { b->Start(); });
    }
}

void Engine::RunTicks(std::vector<Behaviour*>& list, void (Behaviour::*tick)(), const char* what) {
    // New behaviours are appended and first tick next phase; removed ones are only compacted away
    // at the end of the frame, so indices stay valid while we walk.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b->live_ || !b->started_ || b->IsDestroyed()) continue;
        try {
            (b->*tick)();
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in " + b->Type().name + "." + what + " on " + b->gameObject().Path() + ")");
        }
    }
}

// ---- delayed calls --------------------------------------------------------------------------

void Engine::AddInvoke(Behaviour& target, const std::string& op, float delay, float rate, bool repeating) {
    const Operation* o = target.Type().FindOp(op);
    if (!o || o->arg != ArgKind::None) {
        Log::Error("Trying to Invoke method: " + target.Type().name + "." + op + " couldn't be called.");
        return;
    }
    invokes_.push_back({Ref<Behaviour>(&target), op, time_.time + std::max(0.0f, delay), rate, repeating,
                        time_.frameCount, seq_++});
}

void Engine::CancelInvokes(const Behaviour& target, const std::string* op) {
    std::erase_if(invokes_, [&](const Invoke& i) { return i.target.get() == &target && (!op || i.op == *op); });
}

bool Engine::HasInvoke(const Behaviour& target, const std::string* op) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.target.get() == &target && (!op || i.op == *op); });
}

void Engine::RunInvokes() {
    std::erase_if(invokes_, [](const Invoke& i) { return !i.target; });
    std::vector<std::uint64_t> due;
    for (const Invoke& i : invokes_)
        if (i.frame < time_.frameCount && time_.time + kTimeSlack >= i.due) due.push_back(i.seq);
    if (due.empty()) return;
    auto find = [&](std::uint64_t seq) {
        return std::find_if(invokes_.begin(), invokes_.end(), [&](const Invoke& i) { return i.seq == seq; });
    };
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        const double da = find(a)->due, db = find(b)->due;
        return da != db ? da < db : a < b;
    });
    for (const std::uint64_t seq : due) {
        auto it = find(seq);
        if (it == invokes_.end() || !it->target) continue;  // cancelled or destroyed by an earlier call
        Behaviour* b = it->target.get();
        const std::string op = it->op;
        if (it->repeating) {
            it->due += std::max(it->rate, 0.0f);
            it->frame = time_.frameCount;
        } else {
            invokes_.erase(it);
        }
        const Operation* o = b->Type().FindOp(op);
        Call(*b, op.c_str(), [&] { o->call(*b, Arg{}); });
    }
}

// ---- routines -------------------------------------------------------------------------------

std::shared_ptr<RoutineState> Engine::StartRoutineState(Behaviour& owner, Routine routine, const std::string& name) {
    if (!routine) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->owner = &owner;
    s->name = name;
    s->handle.promise().owner = &owner;
    routines_.push_back(s);
    ResumeRoutine(s);  // runs at once up to its first wait
    return s;
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine, const std::string& name) {
    return RoutineHandle(StartRoutineState(owner, std::move(routine), name));
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    auto& p = s->handle.promise();
    p.wait = WaitKind::None;
    p.until = nullptr;
    p.child.reset();
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in routine " + (s->name.empty() ? "" : s->name + " ") + "of " +
                       s->owner->Type().name + " on " + s->owner->gameObject().Path() + ")");
        }
        s->done = true;
    }
    if (s->handle.done()) s->done = true;
    if (s->done && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    s->done = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void Engine::StopRoutines(const Behaviour& owner, const std::string* name) {
    const auto copy = routines_;
    for (const auto& s : copy)
        if (s->owner == &owner && (!name || s->name == *name)) StopRoutine(s);
}

void Engine::RunRoutines(bool endOfFrame) {
    const std::int64_t frame = time_.frameCount;
    auto ready = [&](const RoutineState& s) {
        const auto& p = s.handle.promise();
        if (endOfFrame) return p.wait == WaitKind::EndOfFrame && !(p.frame == frame && p.inEndPass);
        switch (p.wait) {
            case WaitKind::Seconds: return p.frame < frame && time_.time + kTimeSlack >= p.resumeAt;
            case WaitKind::Realtime: return p.frame < frame && time_.unscaledTime + kTimeSlack >= p.resumeAt;
            case WaitKind::NextFrame: return p.frame < frame;
            case WaitKind::Until: return p.frame < frame && p.until && p.until();
            case WaitKind::Routine: return !p.child || p.child->done;
            default: return false;
        }
    };
    // A routine whose child finishes later in the walk resumes in another walk of the same frame.
    for (bool progressed = true; progressed;) {
        progressed = false;
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            const std::shared_ptr<RoutineState> s = routines_[i];
            if (s->done || !s->handle || !ready(*s)) continue;
            const bool wasChildWait = s->handle.promise().wait == WaitKind::Routine;
            ResumeRoutine(s);
            progressed = progressed || wasChildWait || s->done;
        }
        if (endOfFrame) break;
    }
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

// ---- objects --------------------------------------------------------------------------------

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

GameObject& Engine::CreateTemplate(const std::string& name) {
    templates_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name, true)));
    return *templates_.back();
}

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
    if (constructionDepth_ == 0) {
        if (o.activeInHierarchy_) Wake(*b);
    } else if (o.activeInHierarchy_) {
        lateWake_.emplace_back(b);  // added to a live object while a tree is being built
    }
}

void Engine::Wake(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        Call(b, "Awake", [&] { b.Awake(); });
    }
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
        const bool active = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& br : behaviours) {
            Behaviour* b = br.get();
            if (!b || b->IsDestroyed() || o->activeInHierarchy_ != active) continue;
            if (active) {
                Wake(*b);
            } else {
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
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, &o);
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    const std::vector<GameObject*> made = std::move(constructed_);
    constructed_.clear();
    std::vector<Ref<GameObject>> roots;
    for (GameObject* o : made)
        if (!o->transform().parent() || std::find(made.begin(), made.end(), &o->transform().parent()->gameObject()) == made.end())
            roots.emplace_back(o);
    for (const Ref<GameObject>& r : roots)
        if (GameObject* o = r.get()) RefreshActive(*o);
    const std::vector<Ref<Behaviour>> late = std::move(lateWake_);
    lateWake_.clear();
    for (const Ref<Behaviour>& b : late)
        if (b && b->gameObject().activeInHierarchy()) Wake(*b.get());
}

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
    BeginConstruction();
    GameObject& copy = Instantiate(original, parent, false);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    EndConstruction();
    return copy;
}

void Engine::Destroy(Object& target, float delay) {
    if (auto* t = dynamic_cast<Transform*>(&target)) {
        Log::Error("Destroying the Transform of " + t->gameObject().Path() + " is not allowed; destroy its object");
        return;
    }
    removals_.push_back({RefBase(&target), time_.time + std::max(0.0f, delay), seq_++});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.Path());
        return;
    }
    object.persistent_ = true;
}

void Engine::RunRemovals() {
    if (removals_.empty()) return;
    std::vector<Removal> due;
    std::erase_if(removals_, [&](const Removal& r) {
        if (!r.target) return true;
        if (time_.time + kTimeSlack < r.due) return false;
        due.push_back(r);
        return true;
    });
    for (const Removal& r : due)
        if (Object* o = r.target.object()) DestroyNow(*o);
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

void Engine::DestroyObjectNow(GameObject& root) {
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
            SetLive(*b, false);
            StopRoutines(*b, nullptr);
        }
    // Every OnDestroy still sees its object's other components.
    for (GameObject* o : subtree)
        for (Behaviour* b : behaviours(*o))
            if (b->awoken_ && !b->destroyed_) Call(*b, "OnDestroy", [b] { b->OnDestroy(); });
    // Unhook the tree from its parent; its own links go with it.
    if (Transform* p = root.transform().parent_) EraseValue(p->children_, &root.transform());
    root.transform().parent_ = nullptr;
    EraseValue(roots_, &root);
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

// ---- scenes ---------------------------------------------------------------------------------

void Engine::SetBuildList(std::vector<SceneEntry> list) { buildList_ = std::move(list); }

int Engine::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Engine::InBuildList(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) return true;
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return false;
}

SceneBuilder Engine::Prepare(int buildIndex) const {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    std::string error;
    SceneBuilder builder = entry.prepare(error);
    if (!builder) Log::Error("Scene \"" + entry.name + "\" couldn't be loaded: " + error);
    return builder;
}

bool Engine::RequestScene(int buildIndex) {
    if (!InBuildList(buildIndex)) return false;
    pendingScene_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneAsync(int buildIndex) {
    if (!InBuildList(buildIndex)) return nullptr;
    asyncLoad_ = std::make_unique<AsyncLoad>(AsyncLoad{buildIndex, std::make_shared<AsyncOperation>(), nullptr, false});
    return asyncLoad_->op;
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (!InBuildList(buildIndex)) return false;
    const SceneBuilder builder = Prepare(buildIndex);
    if (!builder) return false;
    SwitchScene(buildIndex, builder);
    CollectGarbage();
    return true;
}

void Engine::SwitchScene(int buildIndex, SceneBuilder builder) {
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(); });
    // Everything the old scene made goes; objects marked to survive stay, with their children.
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<GameObject*> doomed;
        for (GameObject* o : roots_)
            if (!o->persistent_) doomed.push_back(o);
        if (doomed.empty()) break;
        for (GameObject* o : doomed) DestroyObjectNow(*o);
    }
    std::erase_if(removals_, [](const Removal& r) { return !r.target; });
    CollectGarbage();
    activeScene_ = {buildList_[static_cast<std::size_t>(buildIndex)].name, buildIndex};
    BeginConstruction();
    builder(*this);
    EndConstruction();
    Log::Info("Loaded scene " + activeScene_.name);
    ForEachSystem([&](EngineSystem& s) { s.SceneLoaded(); });
}

// ---- helpers --------------------------------------------------------------------------------

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Engine::Current().Instantiate(original, parent, worldPositionStays);
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}

void Destroy(Object& target, float delay) { Engine::Current().Destroy(target, delay); }

void Destroy(const RefBase& target, float delay) {
    if (Object* o = target.object()) Engine::Current().Destroy(*o, delay);
}

void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace sj
