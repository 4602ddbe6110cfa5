#pragma once
// Object: the base of everything a Ref can point at (game objects, components, assets).
// Ref<T>: a weak, checked reference that reads null once its target is destroyed.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace sj {

class Object;

// One per live object; a Ref shares it and sees `target` turn null at destruction.
struct ObjectHandle {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // What a log line calls this object ("Canvas/HUD/Pause", "Pause (Button)").
    virtual std::string DebugName() const = 0;

    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    int GetInstanceID() const { return instanceId_; }

protected:
    // Called by the owner when the object is destroyed: every Ref to it reads null from now on.
    void ReleaseHandle() { handle_->target = nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    int instanceId_;
};

// Thrown when game code goes through a Ref that is not set or whose target is gone. It names the
// type and, for a component's field, the field and its object:
//   MissingReference: PrivacyPolicy.PrivacyPnl (a GameObject) on Canvas is not set
// The engine catches it around every callback, logs it with the behaviour and object whose
// callback it was, and carries on with the next callback.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

// The part of a Ref that does not depend on its type: copies remap it through this.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : handle_(o ? o->Handle() : nullptr) {}

    Object* object() const { return handle_ ? handle_->target : nullptr; }
    void Reset(const Object* o) { handle_ = o ? o->Handle() : nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    bool operator==(const RefBase& o) const { return object() == o.object(); }
    // False when never given a target (or given null); true once set, even if the target is gone.
    bool WasSet() const { return handle_ != nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

[[noreturn]] void ThrowMissingReference(const std::type_info& type, const RefBase& ref);

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    Ref(T& p) : RefBase(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : RefBase(static_cast<T*>(o.get())) {}

    // The same target as `r`, which the caller knows to be a T (or gone).
    static Ref FromBase(const RefBase& r) {
        Ref out;
        static_cast<RefBase&>(out) = r;
        return out;
    }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T& Checked() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T), *this);
        return *p;
    }
};

}  // namespace sj
