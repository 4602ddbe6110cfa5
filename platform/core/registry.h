#pragma once
// The one registry of component types: each type's fields (by the names the game data uses) and
// its named operations. Scene files, copies, button bindings, delayed calls, routines by name and
// the scripted `call` all go through it. A type registers once, in its own .cpp, with one
// file-local line (module libraries are linked whole, so it always runs):
//
//   static const bool registered = RegisterComponent<PrivacyPolicy>("PrivacyPolicy", [](auto& t) {
//       t.Field("loadTime", &PrivacyPolicy::loadTime);
//       t.Field("PrivacyPnl", &PrivacyPolicy::PrivacyPnl).Required();  // scene data must set it
//       t.Op("LoadNextScene", &PrivacyPolicy::LoadNextScene);
//   });
//
// Operations take nothing, an int, a float, a bool, a `const std::string&` or a `Ref<T>` (an
// object, a component or an asset, given in scene data like a reference field):
//
//   void CloseDailogue(Ref<GameObject> panel);   t.Op("CloseDailogue", &MainMenu_mine::CloseDailogue);
//
// A routine (returning Routine) takes nothing, an int, a float or a `Ref<T>`: by value, since a
// coroutine keeps reference parameters as references. (A plain operation may take `const Ref<T>&`.)
//
// Private members (an operation reached only by Invoke or StartRoutine by name, a private field):
// the class declares its registration function a friend, and the .cpp passes no lambda;
// RegisterComponent finds that function by the type it takes.
//
//   class Pickup : public Behaviour {
//       ...
//   private:
//       friend void Register(TypeBuilder<Pickup>& t);  // pickup.cpp: may name private members
//       void Respawn();                                 // only by Invoke(&Pickup::Respawn, 3)
//   };
//
//   static const bool registered = RegisterComponent<Pickup>("Pickup");
//   void Register(TypeBuilder<Pickup>& t) { t.Op("Respawn", &Pickup::Respawn); }
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace sj {

class Component;
class Behaviour;
class Event;
class GameObject;
class Transform;

// ---- values ---------------------------------------------------------------------------------

enum class ValueKind { Int, Float, Bool, String, Vector2, Vector3, Quaternion, Color, Enum, Ref, List, Record, Event };

struct FieldInfo;

// Describes one C++ value type that a field can have. Values are reached through void*.
struct ValueType {
    ValueKind kind = ValueKind::Int;
    std::string name;
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum: names and values; read and write the value as int.
    std::vector<std::pair<std::string, int>> enumerators;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // Ref: what it may point at. `accepts` checks an object's dynamic type.
    enum class Target { GameObject, Component, Asset } target = Target::GameObject;
    std::type_index targetType = typeid(void);
    bool (*accepts)(const Object*) = nullptr;

    // List (std::vector): element type and access.
    const ValueType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Record (a plain struct such as a level): its fields, in declared order.
    std::vector<FieldInfo> fields;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    bool required = false;  // a reference that scene data must give, and not as null
    // owner: the record itself, or for a component field the Component* (as void*).
    std::function<void*(void* owner)> address;
};

// Calls fn on every Ref inside a value (through lists and records, and the object arguments of
// event calls).
void VisitRefs(void* value, const ValueType& type, const std::function<void(RefBase&)>& fn);

// How messages name a C++ type: its registered name, else its name without namespaces
// ("GameObject", "Material").
std::string ReadableTypeName(std::type_index t);

// "PrivacyPnl", "levels[2].door": where the component's registered fields hold the Ref at
// `address`; "" when none does.
std::string FieldPathOf(const Component& c, const void* address);

template <class T>
const ValueType& ValueTypeOf();

// ---- operations -----------------------------------------------------------------------------

// RefBase: an object, component or asset, for an operation that takes a `Ref<T>`.
using Arg = std::variant<std::monostate, int, float, bool, std::string, RefBase>;
enum class ArgKind { None, Int, Float, Bool, String, Ref };
const char* ArgKindName(ArgKind k);
// Converts an argument to what an operation takes (an int is accepted for a float); false if it can't.
// For a Ref the operation itself checks the target's type when it is called.
bool ConvertArg(const Arg& in, ArgKind want, Arg& out);

struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    std::function<void(Component&, const Arg&)> call;      // plain operations
    std::function<Routine(Component&, const Arg&)> start;  // routines
    const ValueType* refType = nullptr;                    // ArgKind::Ref: what the argument may point at
    // The member function it was registered from, so that code can name the operation by the
    // member itself (Invoke(&Pickup::Respawn, 3)): true for that member, given as a pointer to it.
    std::type_index memberType = typeid(void);
    std::function<bool(const void*)> isMember;
};

// ---- component types ------------------------------------------------------------------------

// The contact callbacks a behaviour type may override, as bits (physics delivers only to those).
enum ContactCallback : unsigned {
    kOnCollisionEnter = 1u << 0, kOnCollisionStay = 1u << 1, kOnCollisionExit = 1u << 2,
    kOnTriggerEnter = 1u << 3, kOnTriggerStay = 1u << 4, kOnTriggerExit = 1u << 5,
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    const ComponentType* base = nullptr;                  // fields and operations are inherited
    std::vector<FieldInfo> fields;
    std::vector<Operation> ops;
    bool isBehaviour = false;
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;
    unsigned contactCallbacks = 0;  // ContactCallback bits: the OnCollision*/OnTrigger* it overrides

    const FieldInfo* FindField(const std::string& n) const;
    const Operation* FindOp(const std::string& n) const;
    // The operation registered from member function `*member`, of type `memberType`.
    const Operation* FindOpOf(std::type_index memberType, const void* member) const;
    std::vector<const FieldInfo*> AllFields() const;  // base fields first
    bool IsA(const ComponentType& other) const;
};

class Registry {
public:
    static const ComponentType* Find(const std::string& name);
    static const std::map<std::string, ComponentType*>& All();
    // The type entry for T, made on first use (so a type used before its registration runs, or
    // never registered at all, such as a test's own behaviour, still has one).
    template <class T>
    static ComponentType& Of();

    // Internal: used by Of<T> and RegisterComponent.
    static ComponentType& Entry(std::type_index t, const std::function<void(ComponentType&)>& init);
    static void Name(ComponentType& t, const std::string& name);
};

// ---- registration ---------------------------------------------------------------------------

template <class T, class Owner>
FieldInfo MakeField(std::string name, T Owner::*member) {
    return {std::move(name), &ValueTypeOf<T>(), false,
            [member](void* owner) -> void* { return &(static_cast<Owner*>(owner)->*member); }};
}

namespace detail {
template <class T>
struct IsRef;
}  // namespace detail

// What Field returns: the builder itself, so registration chains on, plus Required() for the
// field just added.
template <class Builder, class T>
class FieldStep : public Builder {
public:
    FieldStep(const Builder& b, std::vector<FieldInfo>& fields) : Builder(b), fields_(fields), index_(fields.size() - 1) {}
    // Scene data must give this reference, and not as null; --check-scenes and loading say where not.
    Builder& Required() {
        static_assert(detail::IsRef<T>::value, "Required() is for references (Ref<T> fields)");
        fields_[index_].required = true;
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
    std::size_t index_;
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class T, class Owner>
    FieldStep<TypeBuilder, T> Field(std::string name, T Owner::*member) {
        t_.fields.push_back({std::move(name), &ValueTypeOf<T>(), false, [member](void* o) -> void* {
                                 return &(static_cast<C*>(static_cast<Component*>(o))->*member);
                             }});
        return {*this, t_.fields};
    }
    // Inherit the fields and operations registered for a base class.
    template <class B>
    TypeBuilder& Base() {
        t_.base = &Registry::Of<B>();
        return *this;
    }

    template <class Owner>
    TypeBuilder& Op(std::string name, void (Owner::*f)()) {
        return Add(std::move(name), ArgKind::None, [f](Component& c, const Arg&) { (Self(c).*f)(); }, f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, void (Owner::*f)(int)) {
        return Add(std::move(name), ArgKind::Int, [f](Component& c, const Arg& a) { (Self(c).*f)(std::get<int>(a)); }, f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, void (Owner::*f)(float)) {
        return Add(std::move(name), ArgKind::Float,
                   [f](Component& c, const Arg& a) { (Self(c).*f)(std::get<float>(a)); }, f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, void (Owner::*f)(bool)) {
        return Add(std::move(name), ArgKind::Bool, [f](Component& c, const Arg& a) { (Self(c).*f)(std::get<bool>(a)); },
                   f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, void (Owner::*f)(const std::string&)) {
        return Add(std::move(name), ArgKind::String,
                   [f](Component& c, const Arg& a) { (Self(c).*f)(std::get<std::string>(a)); }, f);
    }
    template <class Owner, class U>
    TypeBuilder& Op(std::string name, void (Owner::*f)(Ref<U>)) {
        return AddTakingRef<U>(std::move(name), f);
    }
    template <class Owner, class U>
    TypeBuilder& Op(std::string name, void (Owner::*f)(const Ref<U>&)) {
        return AddTakingRef<U>(std::move(name), f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, Routine (Owner::*f)()) {
        return AddRoutine(std::move(name), ArgKind::None, [f](Component& c, const Arg&) { return (Self(c).*f)(); }, f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, Routine (Owner::*f)(int)) {
        return AddRoutine(std::move(name), ArgKind::Int,
                          [f](Component& c, const Arg& a) { return (Self(c).*f)(std::get<int>(a)); }, f);
    }
    template <class Owner>
    TypeBuilder& Op(std::string name, Routine (Owner::*f)(float)) {
        return AddRoutine(std::move(name), ArgKind::Float,
                          [f](Component& c, const Arg& a) { return (Self(c).*f)(std::get<float>(a)); }, f);
    }
    template <class Owner, class U>
    TypeBuilder& Op(std::string name, Routine (Owner::*f)(Ref<U>)) {
        return AddTakingRef<U>(std::move(name), f);
    }
    template <class Owner, class U>
    TypeBuilder& Op(std::string, Routine (Owner::*)(const Ref<U>&)) {
        static_assert(!std::is_same_v<U, U>, "a routine takes its Ref<T> by value: it would keep a reference to the caller's");
        return *this;
    }

private:
    static C& Self(Component& c) { return static_cast<C&>(c); }
    // The Ref an operation receives; an object of another type is refused before the call.
    template <class U>
    static Ref<U> RefArg(const Arg& a) {
        const RefBase& r = std::get<RefBase>(a);
        if (r.object() && !ValueTypeOf<Ref<U>>().accepts(r.object()))
            throw std::invalid_argument("an operation taking a " + ReadableTypeName(typeid(U)) + " was given " +
                                        r.object()->DebugName());
        return Ref<U>::FromBase(r);
    }
    // f: a member function (or routine) that takes a Ref<U>.
    template <class U, class F>
    TypeBuilder& AddTakingRef(std::string name, F f) {
        const auto call = [f](Component& c, const Arg& a) { return (Self(c).*f)(RefArg<U>(a)); };
        if constexpr (std::is_same_v<decltype(call(std::declval<Component&>(), Arg{})), Routine>)
            AddRoutine(std::move(name), ArgKind::Ref, call, f);
        else
            Add(std::move(name), ArgKind::Ref, call, f);
        t_.ops.back().refType = &ValueTypeOf<Ref<U>>();
        return *this;
    }
    template <class M>
    TypeBuilder& Add(std::string name, ArgKind k, std::function<void(Component&, const Arg&)> fn, M member) {
        t_.ops.push_back({std::move(name), k, false, std::move(fn), nullptr, nullptr, typeid(M), IsMember(member)});
        return *this;
    }
    template <class M>
    TypeBuilder& AddRoutine(std::string name, ArgKind k, std::function<Routine(Component&, const Arg&)> fn, M member) {
        t_.ops.push_back({std::move(name), k, true, nullptr, std::move(fn), nullptr, typeid(M), IsMember(member)});
        return *this;
    }
    template <class M>
    static std::function<bool(const void*)> IsMember(M member) {
        return [member](const void* other) { return *static_cast<const M*>(other) == member; };
    }
    ComponentType& t_;
};

// Names C and fills its entry: with `fill`, and with a `Register(TypeBuilder<C>&)` that C
// declares as its friend (for registrations that name private members), when there is one.
template <class C>
bool RegisterComponent(const std::string& name, const std::function<void(TypeBuilder<C>&)>& fill = {}) {
    ComponentType& t = Registry::Of<C>();
    Registry::Name(t, name);
    TypeBuilder<C> b(t);
    if constexpr (requires { Register(b); }) Register(b);
    if (fill) fill(b);
    return true;
}

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(ValueType& t) : t_(t) {}
    template <class T, class Owner>
    FieldStep<RecordBuilder, T> Field(std::string name, T Owner::*member) {
        t_.fields.push_back(MakeField<T, Owner>(std::move(name), member));
        return {*this, t_.fields};
    }

private:
    ValueType& t_;
};

// A plain struct used as a field value (a level, a mode, an objective).
template <class R>
bool RegisterRecord(const std::string& name, const std::function<void(RecordBuilder<R>&)>& fill);

// An enum used as a field value: scene data may give it by name or by number.
template <class E>
bool RegisterEnum(const std::string& name, std::vector<std::pair<std::string, int>> enumerators);

}  // namespace sj

#include "platform/core/registry_impl.h"
