/*
 * Builds the descriptor of a C++ type the first time registration code mentions it. ValueTypeOf<T>
 * finds T's slot in the shared table, has MakeValueType choose the kind and accessors at compile
 * time, and caches the pointer; a vector pulls in its element's descriptor the same way.
 * RegisterRecord and RegisterEnum then add a name and contents. Registry::Of<T> does the like for
 * component types, recording how to create one and which callbacks it overrides.
 */
#pragma once
// Template definitions behind registry.h. Nothing here is meant to be read by callers.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace sj {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// Delays naming Behaviour until a template is instantiated, when it is complete.
template <class T>
struct Late {
    using BehaviourT = Behaviour;
    using ComponentT = Component;
    using GameObjectT = GameObject;
};

ValueType& ValueTypeEntry(std::type_index t, bool& fresh);

// Assigns rather than constructs, so dst must already hold a live T.
template <class T>
void CopyAs(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
ValueType MakeValueType() {
    ValueType v;
    v.copy = &CopyAs<T>;
    // Strings, vectors, events and Refs are classes too, so they are picked out before the last
    // branch takes what remains as a record.
    if constexpr (std::is_same_v<T, int>) {
        v.kind = ValueKind::Int, v.name = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        v.kind = ValueKind::Float, v.name = "float";
    } else if constexpr (std::is_same_v<T, bool>) {
        v.kind = ValueKind::Bool, v.name = "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.kind = ValueKind::String, v.name = "text";
    } else if constexpr (std::is_same_v<T, Vector2>) {
        v.kind = ValueKind::Vector2, v.name = "Vector2";
    } else if constexpr (std::is_same_v<T, Vector3>) {
        v.kind = ValueKind::Vector3, v.name = "Vector3";
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        v.kind = ValueKind::Quaternion, v.name = "Quaternion";
    } else if constexpr (std::is_same_v<T, Color>) {
        v.kind = ValueKind::Color, v.name = "Color";
    } else if constexpr (std::is_same_v<T, Event>) {
        v.kind = ValueKind::Event, v.name = "event";
    } else if constexpr (std::is_enum_v<T>) {
        v.kind = ValueKind::Enum;
        v.name = ReadableTypeName(typeid(T));
        v.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
        // Stores the int as given; matching it to an enumerator is left to the caller.
        v.setEnum = [](void* p, int i) { *static_cast<T*>(p) = static_cast<T>(i); };
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        v.kind = ValueKind::Ref;
        v.targetType = typeid(U);
        // Objects of classes derived from U pass too. Null does not, so RefArg tests for an empty
        // Ref before asking.
        v.accepts = [](const Object* o) { return dynamic_cast<const U*>(o) != nullptr; };
        if constexpr (std::is_same_v<U, typename Late<U>::GameObjectT>) {
            v.target = ValueType::Target::GameObject, v.name = "GameObject";
        } else if constexpr (std::is_base_of_v<typename Late<U>::ComponentT, U>) {
            v.target = ValueType::Target::Component, v.name = ReadableTypeName(typeid(U));
        } else {
            v.target = ValueType::Target::Asset, v.name = ReadableTypeName(typeid(U));
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        v.kind = ValueKind::List;
        v.element = &ValueTypeOf<E>();
        // Fixed when the list type is first used: registering the element under another name later
        // does not change it.
        v.name = "list of " + v.element->name;
        v.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        v.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        // The index is unchecked and must be below size(); the address lasts only until the vector
        // reallocates. A vector<bool> has no addressable elements, so such a field does not
        // compile.
        v.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
    } else {
        static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>,
                      "a field must be a number, bool, text, vector, colour, enum, Ref, list or record");
        v.kind = ValueKind::Record;
        v.name = ReadableTypeName(typeid(T));
    }
    return v;
}

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType* cached = [] {
        bool fresh = false;
        ValueType& v = detail::ValueTypeEntry(typeid(T), fresh);
        if (fresh) {
            // Records and enums may have been named (and given fields) before first use.
            ValueType made = detail::MakeValueType<T>();
            if (!v.name.empty()) made.name = v.name;
            made.fields = std::move(v.fields);
            made.enumerators = std::move(v.enumerators);
            // Assigned in place, so pointers to the entry stay valid. This overwrites every
            // member, which is why the name, fields and enumerators were carried over first.
            v = std::move(made);
        }
        return &v;
    }();
    return *cached;
}

template <class R>
bool RegisterRecord(const std::string& name, const std::function<void(RecordBuilder<R>&)>& fill) {
    // The entry is complete before fill runs, so a record can hold a list of its own type.
    ValueType& v = const_cast<ValueType&>(ValueTypeOf<R>());
    v.name = name;
    RecordBuilder<R> b(v);
    // Fields are appended, so registering a record twice would list them twice.
    fill(b);
    return true;
}

template <class E>
bool RegisterEnum(const std::string& name, std::vector<std::pair<std::string, int>> enumerators) {
    ValueType& v = const_cast<ValueType&>(ValueTypeOf<E>());
    v.name = name;
    // Replaces the whole list, so the last call wins.
    v.enumerators = std::move(enumerators);
    return true;
}

template <class T>
ComponentType& Registry::Of() {
    static ComponentType* cached = &Entry(typeid(T), [](ComponentType& t) {
        using B = typename detail::Late<T>::BehaviourT;
        t.name = ReadableTypeName(typeid(T));  // until it registers
        // A type without a public default constructor gets no create function either. The
        // parentheses in new T() zero plain members first when T has no constructor of its own.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<typename detail::Late<T>::ComponentT>(new T()); };
        if constexpr (std::is_base_of_v<B, T>) {
            t.isBehaviour = true;
            // A pointer to an inherited member has the type of the class that declares it, so the
            // types differ when T, or a class between it and B, redeclares the function. Each
            // callback must be accessible here and not overloaded, or decltype fails to compile.
            t.hasUpdate = !std::is_same_v<decltype(&T::Update), decltype(&B::Update)>;
            t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), decltype(&B::LateUpdate)>;
            t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), decltype(&B::FixedUpdate)>;
            // Bits add up: a type overriding OnCollisionEnter and OnTriggerEnter ends with 1 | 8 =
            // 9.
            const auto overrides = [&](unsigned bit, bool yes) { t.contactCallbacks |= yes ? bit : 0u; };
            overrides(kOnCollisionEnter, !std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&B::OnCollisionEnter)>);
            overrides(kOnCollisionStay, !std::is_same_v<decltype(&T::OnCollisionStay), decltype(&B::OnCollisionStay)>);
            overrides(kOnCollisionExit, !std::is_same_v<decltype(&T::OnCollisionExit), decltype(&B::OnCollisionExit)>);
            overrides(kOnTriggerEnter, !std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&B::OnTriggerEnter)>);
            overrides(kOnTriggerStay, !std::is_same_v<decltype(&T::OnTriggerStay), decltype(&B::OnTriggerStay)>);
            overrides(kOnTriggerExit, !std::is_same_v<decltype(&T::OnTriggerExit), decltype(&B::OnTriggerExit)>);
        }
    });
    return *cached;
}

}  // namespace sj
