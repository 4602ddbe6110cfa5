/*
 * Finds scene objects by name, path or tag, switches them on and off and gives them components,
 * while the engine handles what concerns the whole scene. Lookups walk the engine's object list
 * and stop at the first match, except the one that gathers every object with a tag. Adding a
 * component or changing a parent moves one counter shared by all objects.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"

namespace sj {

namespace {
// Incremented before each use, so a componentsStamp() of 0 means no component was ever added to
// that object.
std::uint64_t structureStamp_ = 0;
}  // namespace

GameObject::GameObject(Engine& engine, std::string name, bool isTemplate)
    : engine_(&engine), name_(std::move(name)), isTemplate_(isTemplate), transform_(std::make_unique<Transform>()) {
    transform_->gameObject_ = this;
    transform_->type_ = &Registry::Of<Transform>();
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(const std::string& name) { return Engine::Current().CreateObject(name); }

GameObject* GameObject::Find(const std::string& nameOrPath) {
    const Engine& e = Engine::Current();
    const auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (GameObject* o : e.Objects(false))
            if (o->name_ == nameOrPath) return o;
        return nullptr;
    }
    // A path: "/A/B" starts at a root; "A/B" may start anywhere.
    const bool rooted = nameOrPath.front() == '/';
    // "/A/B" and "A/B" both give head "A" and rest "B"; "/A" leaves rest empty, so the head alone
    // decides.
    const std::string path = rooted ? nameOrPath.substr(1) : nameOrPath;
    const auto first = path.find('/');
    const std::string head = path.substr(0, first), rest = first == std::string::npos ? "" : path.substr(first + 1);
    for (GameObject* o : e.Objects(false)) {
        if (o->name_ != head || (rooted && o->transform_->parent())) continue;
        if (rest.empty()) return o;
        // An active head may have inactive descendants, so the found object's own state is
        // checked. On a miss the search goes on with the next object named like the head.
        if (Transform* t = o->transform_->Find(rest); t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* o : Engine::Current().Objects(false))
        if (o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::Current().Objects(false))
        if (o->tag_ == tag) out.push_back(o);
    return out;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // The flag is stored first because the engine is handed only the object. A template just keeps
    // the flag.
    if (!isTemplate_) engine_->RefreshActive(*this);
}

std::string GameObject::Path() const {
    const Transform* p = transform_->parent();
    return p ? p->gameObject().Path() + "/" + name_ : name_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> c, const ComponentType& type) {
    Component& ref = *c;
    // Owner and type must be set before the engine sees the component: its transform(), tag() and
    // DebugName() go through them.
    ref.gameObject_ = this;
    ref.type_ = &type;
    components_.push_back(std::move(c));
    // Not a count of this object's components: with the shared counter at 7, this object's stamp
    // becomes 8, whatever it was.
    componentsStamp_ = ++structureStamp_;
    engine_->AttachComponent(*this, ref);
    return ref;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    // The Transform is held apart from components_, so the loop below would never meet it.
    if (type.type == typeid(Transform)) return transform_.get();
    for (const auto& c : components_)
        if (!c->IsDestroyed() && c->Type().IsA(type)) return c.get();
    return nullptr;
}

void GameObject::HierarchyChanged() {
    ++structureStamp_;
    engine_->ParentChanged(*this);
}
std::uint64_t GameObject::structureStamp() { return structureStamp_; }
int GameObject::RootIndex() const { return engine_->RootIndex(*this); }
void GameObject::SetRootIndex(int index) { engine_->SetRootIndex(*this, index); }

// ---- Component ----

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }
std::string Component::DebugName() const { return gameObject_->Path() + " (" + type_->name + ")"; }

static const bool transformRegistered = RegisterComponent<Transform>("Transform");

}  // namespace sj
