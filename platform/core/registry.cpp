/*
 * Holds the process-wide tables of component and value types and answers questions from them.
 * Registration creates an entry once per C++ type and then gives components a name, by which they
 * can be looked up. The entries describe fields by kind and address, so VisitRefs and FindRef can
 * walk an untyped value down through lists, records and events to the Refs inside. The first hands
 * each Ref to a callback, the second builds the path that error messages show.
 */
#include "platform/core/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace sj {
namespace {

// byType and values own their entries, while byName only points into byType. Entries live on the
// heap, so references handed out stay valid as the tables grow.
struct Tables {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, std::unique_ptr<ValueType>> values;
};

// Built on first use, so registration running during static initialisation finds the tables ready
// whatever the order of the source files.
Tables& T() {
    static Tables t;
    return t;
}

}  // namespace

namespace detail {
// A null copy marks an entry as not yet filled. When fresh comes back true, the caller has to fill
// the entry.
ValueType& ValueTypeEntry(std::type_index t, bool& fresh) {
    auto& slot = T().values[t];
    if (!slot) {
        slot = std::make_unique<ValueType>();
        fresh = true;
    } else {
        // The first ValueTypeOf<T>() call fills it; a record or enum registration before that
        // only left its name and fields.
        fresh = slot->copy == nullptr;
    }
    return *slot;
}
}  // namespace detail

ComponentType& Registry::Entry(std::type_index t, const std::function<void(ComponentType&)>& init) {
    auto& slot = T().byType[t];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        // The entry is in the table before init runs, so an init that asks for its own type gets
        // this entry instead of recursing. It may also register other types: growth of an
        // unordered_map leaves the slot reference valid.
        slot->type = t;
        init(*slot);
    }
    return *slot;
}

void Registry::Name(ComponentType& t, const std::string& name) {
    auto& names = T().byName;
    // Removes the key t had before, found by pointer, so a renamed type does not stay reachable
    // under its old name.
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it->second == &t) {
            names.erase(it);
            break;
        }
    t.name = name;
    // The last registration of a name wins. A type that loses its name this way stays in byType
    // but can no longer be found by name.
    names[name] = &t;
}

const ComponentType* Registry::Find(const std::string& name) {
    const auto& names = T().byName;
    const auto it = names.find(name);
    return it == names.end() ? nullptr : it->second;
}

const std::map<std::string, ComponentType*>& Registry::All() { return T().byName; }

const FieldInfo* ComponentType::FindField(const std::string& n) const {
    // Starts at the most derived type, so its field hides a base field of the same name.
    for (const ComponentType* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const Operation* ComponentType::FindOp(const std::string& n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const Operation& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Finds an operation by its member pointer, passed untyped. memberType is compared before isMember
// is called, so isMember sees only a pointer of the type it was registered with.
const Operation* ComponentType::FindOpOf(std::type_index memberType, const void* member) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const Operation& o : t->ops)
            if (o.memberType == memberType && o.isMember && o.isMember(member)) return &o;
    return nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
    std::vector<const FieldInfo*> out;
    // Base fields come first, then the type's own. A name used in both appears twice here, whereas
    // FindField returns only the derived one.
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

bool ComponentType::IsA(const ComponentType& other) const {
    // Comparing addresses is enough because Entry keeps one object per type. A type counts as its
    // own kind.
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// fn receives the Ref itself, not a copy, so it can point it elsewhere in place.
void VisitRefs(void* value, const ValueType& type, const std::function<void(RefBase&)>& fn) {
    switch (type.kind) {
        case ValueKind::Ref:
            fn(*static_cast<RefBase*>(value));
            break;
        case ValueKind::List: {
            const ValueKind ek = type.element->kind;
            // Elements of other kinds cannot contain a Ref, so a long list of numbers is skipped
            // without visiting its elements.
            if (ek != ValueKind::Ref && ek != ValueKind::List && ek != ValueKind::Record && ek != ValueKind::Event) break;
            // The size is read once, so fn must not add or remove elements.
            const std::size_t n = type.size(value);
            for (std::size_t i = 0; i < n; ++i) VisitRefs(type.at(value, i), *type.element, fn);
            break;
        }
        case ValueKind::Record:
            for (const FieldInfo& f : type.fields) VisitRefs(f.address(value), *f.type, fn);
            break;
        case ValueKind::Event:
            for (EventCall& c : static_cast<Event*>(value)->calls) {
                fn(c.target);
                // The argument is visited only when it holds a reference; numbers, text and an
                // absent argument are passed over.
                if (auto* r = std::get_if<RefBase>(&c.arg)) fn(*r);
            }
            break;
        default:
            break;
    }
}

std::string ReadableTypeName(std::type_index t) {
    if (const auto it = T().byType.find(t); it != T().byType.end()) {
        // The registered name is used only if it still leads back to this very entry; an unnamed
        // or displaced type falls through to its C++ name.
        const auto named = T().byName.find(it->second->name);
        if (named != T().byName.end() && named->second == it->second.get()) return it->second->name;
    }
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && d ? d : t.name();
    // The demangler allocates with malloc, so the buffer needs free, after the copy into s. On
    // failure d is null, which free accepts.
    std::free(d);
    for (std::size_t at; (at = s.find("sj::")) != std::string::npos;) s.erase(at, 4);
    const std::size_t colons = s.rfind("::");
    // Drops outer scopes: "sj::A::B" becomes "B". Template names stay whole, because the last "::"
    // may lie inside the arguments and the cut would leave only a fragment.
    return colons == std::string::npos || s.find('<') != std::string::npos ? s : s.substr(colons + 2);
}

namespace {
// Depth-first search for the Ref at `address` inside one value; `path` grows as it goes down.
bool FindRef(void* value, const ValueType& type, const void* address, std::string& path) {
    switch (type.kind) {
        case ValueKind::Ref:
            // Compares where the Ref is stored, not what it points at, so two fields referring to
            // one object are told apart.
            return value == address;
        case ValueKind::List: {
            const std::size_t n = type.size(value);
            for (std::size_t i = 0; i < n; ++i) {
                // Each branch builds its own piece, and path grows only on a hit, so failed
                // branches leave nothing behind. For field "items", element 2 and record field
                // "icon", the pieces join to "items[2].icon".
                std::string sub = "[" + std::to_string(i) + "]";
                if (FindRef(type.at(value, i), *type.element, address, sub)) return path += sub, true;
            }
            return false;
        }
        case ValueKind::Record:
            for (const FieldInfo& f : type.fields) {
                std::string sub = "." + f.name;
                if (FindRef(f.address(value), *f.type, address, sub)) return path += sub, true;
            }
            return false;
        case ValueKind::Event: {
            auto& calls = static_cast<Event*>(value)->calls;
            for (std::size_t i = 0; i < calls.size(); ++i) {
                const std::string at = "[" + std::to_string(i) + "]";
                if (&calls[i].target == address) return path += at + ".target", true;
                // get_if gives null for an argument of another kind, so address must not be null.
                if (std::get_if<RefBase>(&calls[i].arg) == address) return path += at + ".arg", true;
            }
            return false;
        }
        default:
            return false;
    }
}
}  // namespace

std::string FieldPathOf(const Component& c, const void* address) {
    // The field accessors take a mutable pointer; the search itself only compares addresses.
    auto* owner = const_cast<Component*>(&c);
    for (const FieldInfo* f : c.Type().AllFields()) {
        std::string path = f->name;
        if (FindRef(f->address(owner), *f->type, address, path)) return path;
    }
    // Empty means the address is in none of the registered fields, which tells WhichReference to
    // try the next component.
    return "";
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "text";
        case ArgKind::Ref: return "a reference";
    }
    return "?";
}

// Writes out only when it returns true. A missing argument satisfies None alone.
bool ConvertArg(const Arg& in, ArgKind want, Arg& out) {
    switch (want) {
        case ArgKind::None: out = std::monostate{}; return true;  // an argument given to a no-argument call is dropped
        case ArgKind::Int:
            if (const int* i = std::get_if<int>(&in)) { out = *i; return true; }
            return false;
        case ArgKind::Float:
            if (const float* f = std::get_if<float>(&in)) { out = *f; return true; }
            // The one conversion between kinds: int 3 becomes 3.0f. The reverse is refused above,
            // so 2.5 is not silently cut to 2.
            if (const int* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
            return false;
        case ArgKind::Bool:
            if (const bool* b = std::get_if<bool>(&in)) { out = *b; return true; }
            return false;
        case ArgKind::String:
            if (const std::string* s = std::get_if<std::string>(&in)) { out = *s; return true; }
            return false;
        case ArgKind::Ref:
            if (const RefBase* r = std::get_if<RefBase>(&in)) { out = *r; return true; }
            return false;
    }
    return false;
}

}  // namespace sj
