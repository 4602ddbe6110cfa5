#pragma once
// GameObject: a named thing in the scene with a tag, a layer, an active flag, a Transform and
// its components. The engine owns every game object; components belong to their object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace sj {

class Engine;

class GameObject : public Object {
public:
    // A new, active root object in the current engine's scene.
    static GameObject& Create(const std::string& name = "GameObject");
    // Lookups over active objects of the scene (not templates): by name or path ("Canvas/HUD").
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    bool IsTemplate() const { return isTemplate_; }
    bool IsDestroyed() const { return destroyed_; }
    // "Canvas/HUD/Pause": names from the root down.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }
    Engine& engine() const { return *engine_; }

    template <class T>
    T& AddComponent();
    // Adds a component made elsewhere (scene loading); its type entry says what it is.
    Component& AddComponent(std::unique_ptr<Component> c, const ComponentType& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const ComponentType& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Grows with every component added: a system that caches what an object carries compares it.
    std::uint64_t componentsStamp() const { return componentsStamp_; }
    // Grows whenever any object gains a component or a new parent: such a system checks this
    // first, and looks at the objects only when it moved.
    static std::uint64_t structureStamp();

    ~GameObject() override;

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name, bool isTemplate);
    void HierarchyChanged();
    int RootIndex() const;
    void SetRootIndex(int index);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;  // survives scene loads
    bool removalDue_ = false;  // Destroy'd without delay: no more ticks until it goes
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsStamp_ = 0;
};

// ---- templates ------------------------------------------------------------------------------

template <class T>
T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    auto c = std::unique_ptr<Component>(new T());
    return static_cast<T&>(AddComponent(std::move(c), Registry::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_.get();
    } else {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (std::is_same_v<T, Transform>) {
        out.push_back(transform_.get());
    } else {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace sj
