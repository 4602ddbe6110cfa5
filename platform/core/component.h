#pragma once
// Component: something attached to one game object. Behaviour (behaviour.h) adds `enabled`
// and the engine's callbacks.
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sj {

class GameObject;
class Transform;
struct ComponentType;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;
    const ComponentType& Type() const { return *type_; }
    std::string DebugName() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool IsDestroyed() const { return destroyed_; }

    // Components of a size share pages (component_store.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool destroyed_ = false;
    bool removalDue_ = false;  // Destroy'd without delay: no more ticks until it goes
};

}  // namespace sj
