/*
 * Checks the JSON values given to components against the registered field types, and writes those
 * values into the made components, with one recursive walker for both passes. CheckValues runs it
 * without destinations, so it only reports; WriteValues runs it with the made objects, and the
 * same tests then guard each write. Both go node by node and component by component, taking a
 * component's own entry first and its overrides after it. Value picks the handling by kind,
 * recursing into lists and records, while references and events are resolved against the tree, the
 * templates or the assets.
 */
#include "platform/data/field_values.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/data/assets.h"
#include "platform/data/template_store.h"

namespace sj::scenedata {
namespace {

using Kind = JsonValue::Kind;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The bounds make the later cast to int well defined. 3 and 3.0 are both whole; 2.5 is not, and
// 2147483648 is refused as one above INT_MAX.
bool IsWhole(const JsonValue& v) {
    return v.Is(Kind::Number) && !v.outOfRange && std::floor(v.number) == v.number && v.number >= INT_MIN &&
           v.number <= INT_MAX;
}
// Compared as a double, before narrowing: 1e39 is above FLT_MAX and is refused, while 0.1 passes
// and is merely rounded by the cast.
bool IsFloat(const JsonValue& v) { return v.Is(Kind::Number) && !v.outOfRange && std::fabs(v.number) <= FLT_MAX; }

// Whether a component of type `have` can sit in a Ref field of type `ref`, from what the
// registry knows (a type's registered base chain).
bool TypeFits(const ComponentType& have, const ValueType& ref) {
    // The two general base types are answered without the chain walk below, so they fit even where
    // a type's registered bases do not list them.
    if (ref.targetType == typeid(Component)) return true;
    if (ref.targetType == typeid(Behaviour)) return have.isBehaviour;
    // Starts at the type itself and climbs its bases, so a ref to a base accepts a derived
    // component but not the other way round.
    for (const ComponentType* t = &have; t; t = t->base)
        if (t->type == ref.targetType) return true;
    return false;
}

// Whether the node has a component of this type or one derived from it. Transform counts as
// present without a spec, because every object has one.
bool NodeHas(const Node& n, const ComponentType& type) {
    if (type.type == typeid(Transform)) return true;
    for (const ComponentSpec& c : n.components)
        if (c.type->IsA(type)) return true;
    return false;
}

// Counterpart of FirstAccepted for the check pass, where there are specs but no objects yet. A ref
// to Component is met by any node, since its Transform will do.
bool NodeAccepts(const Node& n, const ValueType& ref) {
    if (ref.targetType == typeid(Transform) || ref.targetType == typeid(Component)) return true;
    for (const ComponentSpec& c : n.components)
        if (TypeFits(*c.type, ref)) return true;
    return false;
}

// The Transform is tried before the other components, which follow in their order on the object,
// without the destroyed ones. When several fit, the first is taken; a scene picks another type by
// naming "component". Null means nothing fits, which Put reports.
Component* FirstAccepted(const GameObject& o, const ValueType& ref) {
    if (ref.accepts(&o.transform())) return &o.transform();
    for (const auto& c : o.components())
        if (!c->IsDestroyed() && ref.accepts(c.get())) return c.get();
    return nullptr;
}

std::vector<std::string> FieldNames(const ComponentType& t) {
    std::vector<std::string> out;
    for (const FieldInfo* f : t.AllFields()) out.push_back(f->name);
    return out;
}

// Climbs the base chain, so a suggestion for a misspelt operation can also be an inherited one;
// the type's own come first.
std::vector<std::string> OperationNames(const ComponentType& t) {
    std::vector<std::string> out;
    for (const ComponentType* c = &t; c; c = c->base)
        for (const Operation& o : c->ops) out.push_back(o.name);
    return out;
}

// Walks one component entry's values. Without `made` it only checks; with it, it writes.
class Walker {
public:
    // The pointers come in two sets. A check gives lib and checking, with made and store null; a
    // write gives made and store, with the other two null. Code that follows one of these pointers
    // must therefore be reached in its own pass only.
    Walker(Library* lib, Tree* checking, const Tree& tree, Problems& problems, const Made* made,
           const TemplateStore* store)
        : lib_(lib), checking_(checking), tree_(tree), problems_(problems), made_(made), store_(store) {}

    // Handles one entry, either a component's own or an override of it. The scope and node are
    // stored first because paths in the values are resolved from them and errors are placed by
    // them. A null target means nothing is written.
    void Entry(const JsonValue& entry, const ComponentType& type, int scope, int node, bool isOverride,
               Component* target) {
        scope_ = scope;
        node_ = node;
        // keys and items run in parallel: items[i] is the value of keys[i].
        for (std::size_t i = 0; i < entry.keys.size(); ++i) {
            const JsonKey& key = entry.keys[i];
            const JsonValue& v = entry.items[i];
            // "object" is passed over only in an override; in a component's own entry it is looked
            // up as a field. "type" and "enabled" are dealt with before the lookup, which is why
            // CheckScenes refuses registered fields with those names.
            if (IsComment(key.name) || key.name == "type" || (isOverride && key.name == "object")) continue;
            if (key.name == "enabled") {
                Enabled(v, type, target);
                continue;
            }
            const FieldInfo* f = type.FindField(key.name);
            if (!f) {
                // An empty value that carries the key's position, so that the error points at the
                // misspelt key and not at its value.
                JsonValue at;
                at.line = key.line;
                at.column = key.column;
                Error(at, "", type.name + " has no field " + Quoted(key.name) + Suggest(key.name, FieldNames(type), problems_));
                continue;
            }
            // Without a target the null destination is passed all the way down, so the same tests
            // run but nothing is stored.
            Value(v, *f->type, target ? f->address(target) : nullptr, type.name + "." + key.name, f->required);
        }
        // An override sets only what it changes; the entry it changes had to give the rest.
        if (!isOverride && !Writing())
            for (const FieldInfo* f : type.AllFields())
                if (f->required && !entry.Find(f->name)) NotGiven(entry, *f, type.name + "." + f->name);
    }

private:
    void Error(const JsonValue& at, const std::string& field, std::string message) {
        problems_.Add(tree_, scope_, &at, node_, field, std::move(message));
    }
    // The pass is told by made_, not by a null destination, because code that picks between the
    // tree and the real objects must know it even where it has no destination at hand.
    bool Writing() const { return made_ != nullptr; }
    void NotGiven(const JsonValue& at, const FieldInfo& f, const std::string& field) {
        Error(at, field, "a required " + f.type->name + " reference is not given");
    }
    const Node& N(int i) const { return tree_.nodes[static_cast<std::size_t>(i)]; }

    // The isBehaviour test has to come first, since the static_cast to Behaviour relies on it.
    void Enabled(const JsonValue& v, const ComponentType& type, Component* target) {
        if (!type.isBehaviour) {
            Error(v, type.name + ".enabled", type.name + " is not a behaviour: it has no enabled flag");
        } else if (!v.Is(Kind::Bool)) {
            Error(v, type.name + ".enabled", "expected true or false, got " + Describe(v));
        } else if (target) {
            static_cast<Behaviour*>(target)->SetEnabled(v.boolean);
        }
    }

    // Tests one value against its type and stores it when dst is given; dst must then point at
    // storage of exactly that kind. A scalar of the wrong kind or range leaves the destination as
    // it was. Only references look at `required`.
    void Value(const JsonValue& v, const ValueType& t, void* dst, const std::string& field, bool required = false) {
        switch (t.kind) {
            case ValueKind::Int:
                if (!IsWhole(v)) return Expected(v, field, true);
                if (dst) *static_cast<int*>(dst) = static_cast<int>(v.number);
                return;
            case ValueKind::Float:
                if (!IsFloat(v)) return Expected(v, field, false);
                if (dst) *static_cast<float*>(dst) = static_cast<float>(v.number);
                return;
            case ValueKind::Bool:
                if (!v.Is(Kind::Bool)) return Error(v, field, "expected true or false, got " + Describe(v));
                if (dst) *static_cast<bool*>(dst) = v.boolean;
                return;
            case ValueKind::String:
                if (!v.Is(Kind::String)) return Error(v, field, "expected text, got " + Describe(v));
                if (dst) *static_cast<std::string*>(dst) = v.text;
                return;
            case ValueKind::Vector2:
            case ValueKind::Vector3:
            case ValueKind::Quaternion:
            case ValueKind::Color:
                return Numbers(v, t.kind, dst, field);
            case ValueKind::Enum:
                return EnumValue(v, t, dst, field);
            case ValueKind::Ref:
                return RefValue(v, t, static_cast<RefBase*>(dst), field, required);
            case ValueKind::List: {
                if (!v.Is(Kind::Array)) return Error(v, field, "expected a list, got " + Describe(v));
                // The list takes the length of the JSON array, so an override replaces the length
                // and does not append. Resizing comes before any element address is taken, because
                // resizing may move the elements. An element that fails its test keeps what the
                // resize left there. `required` is not passed on, so null is accepted inside a
                // list of references.
                if (dst) t.resize(dst, v.items.size());
                for (std::size_t i = 0; i < v.items.size(); ++i)
                    Value(v.items[i], *t.element, dst ? t.at(dst, i) : nullptr, field + "[" + std::to_string(i) + "]");
                return;
            }
            case ValueKind::Record:
                return RecordValue(v, t, dst, field);
            case ValueKind::Event:
                return EventValue(v, static_cast<Event*>(dst), field);
        }
    }

    // A number that is the right kind but too large is out of range; anything else is the wrong kind.
    void Expected(const JsonValue& v, const std::string& field, bool wantInt) {
        // For an int field, 2.5 is a fraction and gives "expected a whole number", while
        // 3000000000 is whole and gives "out of range". For a float field a fraction is no fault,
        // so 1e39 is reported as out of range.
        const bool fraction = v.Is(Kind::Number) && !v.outOfRange && std::floor(v.number) != v.number;
        // The number is quoted as written, cut to 32 characters so that a very long one does not
        // swamp the message.
        if (v.Is(Kind::Number) && !(wantInt && fraction))
            return Error(v, field, v.text.substr(0, 32) + " is out of range for " + (wantInt ? "an int" : "a float"));
        Error(v, field, std::string("expected ") + (wantInt ? "a whole number" : "a number") + ", got " + Describe(v));
    }

    void Numbers(const JsonValue& v, ValueKind kind, void* dst, const std::string& field) {
        const char* shape = kind == ValueKind::Vector2    ? "[x, y]"
                            : kind == ValueKind::Vector3  ? "[x, y, z]"
                            : kind == ValueKind::Quaternion ? "Euler angles in degrees [x, y, z]"
                                                            : "[r, g, b] or [r, g, b, a]";
        // Objects keep their values in items too, so the count alone would let an object with
        // three keys pass; the Array test below rules that out.
        const std::size_t n = v.items.size();
        // A quaternion is given as three angles and not as its four components; a colour may leave
        // out its alpha.
        const bool sized = kind == ValueKind::Vector2 ? n == 2 : kind == ValueKind::Color ? (n == 3 || n == 4) : n == 3;
        if (!v.Is(Kind::Array) || !sized)
            return Error(v, field, std::string("expected ") + shape + ", got " +
                                       (v.Is(Kind::Array) ? "a list of " + std::to_string(n) : Describe(v)));
        // Every element is tested before anything is stored, so a bad third number cannot leave a
        // vector half written.
        for (const JsonValue& x : v.items)
            if (!IsFloat(x)) return Error(x, field, std::string("expected numbers in ") + shape + ", got " + Describe(x));
        if (!dst) return;
        const auto f = [&](std::size_t i) { return static_cast<float>(v.items[i].number); };
        // Value sends just four kinds here, so the default case is Color. [1, 0, 0] becomes (1, 0,
        // 0, 1): an alpha that is not given is 1.
        switch (kind) {
            case ValueKind::Vector2: *static_cast<Vector2*>(dst) = {f(0), f(1)}; break;
            case ValueKind::Vector3: *static_cast<Vector3*>(dst) = {f(0), f(1), f(2)}; break;
            case ValueKind::Quaternion: *static_cast<Quaternion*>(dst) = Quaternion::Euler(f(0), f(1), f(2)); break;
            default: *static_cast<Color*>(dst) = {f(0), f(1), f(2), n == 4 ? f(3) : 1.0f}; break;
        }
    }

    // Accepts an enumerator's name or its number.
    void EnumValue(const JsonValue& v, const ValueType& t, void* dst, const std::string& field) {
        const std::string typeName = t.enumerators.empty() ? "the enumeration" : t.name;
        std::string names;
        // The message lists at most 12 names: an enumeration of 15 shows the first 12 and then ",
        // ...". Suggestions still draw on all of them.
        for (std::size_t i = 0; i < t.enumerators.size() && i < 12; ++i)
            names += (i ? ", " : "") + t.enumerators[i].first;
        if (t.enumerators.size() > 12) names += ", ...";
        int value = 0;
        if (v.Is(Kind::String)) {
            bool found = false;
            for (const auto& [name, number] : t.enumerators)
                if (name == v.text) {
                    value = number;
                    found = true;
                    break;
                }
            if (!found) {
                std::vector<std::string> all;
                for (const auto& e : t.enumerators) all.push_back(e.first);
                return Error(v, field, Quoted(v.text) + " is not a value of " + typeName + " (" + names + ")" +
                                           Suggest(v.text, all, problems_));
            }
        } else if (IsWhole(v)) {
            value = static_cast<int>(v.number);
            // With no enumerators registered there is nothing to compare with, so any whole number
            // is taken; a name is then refused, as none can match.
            bool declared = t.enumerators.empty();
            for (const auto& e : t.enumerators) declared = declared || e.second == value;
            if (!declared) return Error(v, field, v.text + " is not a value of " + typeName + " (" + names + ")");
        } else {
            return Error(v, field, "expected a name or number of " + typeName + ", got " + Describe(v));
        }
        if (dst) t.setEnum(dst, value);
    }

    // Fields that the object leaves out keep the value they had in dst, so giving one field of a
    // record changes just that one.
    void RecordValue(const JsonValue& v, const ValueType& t, void* dst, const std::string& field) {
        if (!v.Is(Kind::Object)) return Error(v, field, "expected an object with the fields of " + t.name + ", got " + Describe(v));
        for (std::size_t i = 0; i < v.keys.size(); ++i) {
            const JsonKey& key = v.keys[i];
            if (IsComment(key.name)) continue;
            const FieldInfo* f = nullptr;
            for (const FieldInfo& candidate : t.fields)
                if (candidate.name == key.name) f = &candidate;
            if (!f) {
                std::vector<std::string> names;
                for (const FieldInfo& candidate : t.fields) names.push_back(candidate.name);
                JsonValue at;
                at.line = key.line;
                at.column = key.column;
                Error(at, field, t.name + " has no field " + Quoted(key.name) + Suggest(key.name, names, problems_));
                continue;
            }
            Value(v.items[i], *f->type, dst ? f->address(dst) : nullptr, field + "." + key.name, f->required);
        }
        // Done in the check pass only, so a write does not repeat the error. Unlike the test in
        // Entry, it does not ask about overrides: a record given in an override must still give
        // its required references.
        if (!Writing())
            for (const FieldInfo& f : t.fields)
                if (f.required && !v.Find(f.name)) NotGiven(v, f, field + "." + f.name);
    }

    // ---- references

    void RefValue(const JsonValue& v, const ValueType& t, RefBase* dst, const std::string& field, bool required) {
        // Sorts out the forms a reference can take: null, a bare path, or an object naming its
        // source. Each step narrows what is left for the next, ending in PathRef, AssetRef or
        // TemplateRef.
        const bool isAsset = t.target == ValueType::Target::Asset;
        const bool isObject = t.target == ValueType::Target::GameObject;
        // Only built when something is wrong: most references are fine.
        const auto target = [&] { return isObject ? std::string("object") : ReadableTypeName(t.targetType); };
        const auto expected = [&] {
            return isAsset    ? std::string("expected {\"asset\": name} or null")
                   : isObject ? std::string("expected a path to an object, {\"template\": name} or null")
                              : "expected a path to an object with a " + target() +
                                    ", {\"object\": path, \"component\": type}, {\"template\": name} or null";
        };
        // Null clears the reference, which lets an override remove one that the component's own
        // entry set.
        if (v.Is(Kind::Null)) {
            if (required) return Error(v, field, "a required " + t.name + " reference cannot be null");
            if (dst) dst->Reset(nullptr);
            return;
        }
        // Bare text is short for {"object": path} with no component named. Assets have no such
        // short form.
        if (v.Is(Kind::String)) {
            if (isAsset) return Error(v, field, expected() + ", got text");
            return PathRef(v, v.text, nullptr, t, dst, field);
        }
        if (!v.Is(Kind::Object)) return Error(v, field, expected() + ", got " + Describe(v));
        const JsonValue* object = v.Find("object");
        const JsonValue* component = v.Find("component");
        const JsonValue* templ = v.Find("template");
        const JsonValue* asset = v.Find("asset");
        for (std::size_t i = 0; i < v.keys.size(); ++i) {
            const std::string& k = v.keys[i].name;
            if (k != "object" && k != "component" && k != "template" && k != "asset" && !IsComment(k))
                return Error(v.items[i], field, "unknown key " + Quoted(k) + " in a reference; " + expected());
        }
        // Counts the sources given: {"component": "X"} alone makes 0 and {"object": "a",
        // "template": "b"} makes 2, and both are refused.
        if ((object != nullptr) + (templ != nullptr) + (asset != nullptr) != 1)
            return Error(v, field, "a reference names one of \"object\", \"template\" or \"asset\"; " + expected());
        // An asset field needs "asset" and other fields must not have it. Past this test, a
        // reference without "asset" has exactly one of "object" and "template".
        if (isAsset != (asset != nullptr)) return Error(v, field, expected());
        if (asset) return AssetRef(*asset, t, dst, field);
        const ComponentType* named = nullptr;
        if (component) {
            if (isObject) return Error(*component, field, "\"component\" is for fields that hold a component; this one holds an object");
            if (!component->Is(Kind::String)) return Error(*component, field, "expected a component type's name, got " + Describe(*component));
            named = Registry::Find(component->text);
            if (!named)
                return Error(*component, field,
                             "unknown component type " + Quoted(component->text) + SuggestComponentType(component->text, problems_));
            // The named type must itself fit the field. Naming it narrows the search on the target
            // object; it cannot widen what the field holds.
            if (!TypeFits(*named, t))
                return Error(*component, field, "a " + named->name + " is not a " + target());
        }
        if (object) {
            if (!object->Is(Kind::String)) return Error(*object, field, "expected a path, got " + Describe(*object));
            return PathRef(*object, object->text, named, t, dst, field);
        }
        // templ is not null here: one source was given, and the other two have already returned.
        TemplateRef(*templ, named, t, dst, field);
    }

    // The component (or object) of the ref's type on a node, after checking it is there.
    void PathRef(const JsonValue& at, const std::string& path, const ComponentType* named, const ValueType& t,
                 RefBase* dst, const std::string& field) {
        const PathResult r = ResolvePath(tree_, scope_, node_, path);
        // An unchecked path is neither reported nor written, and the reference stays as it was.
        // This comes before the node test because an unchecked result can have no node, as Call
        // also allows for.
        if (r.unchecked) return;
        if (r.node < 0) return Error(at, field, r.error);
        // Checking looks at the node's specs in the tree; writing uses the object made for the
        // same node index.
        if (!Writing()) return CheckTarget(at, N(r.node), NodePath(tree_, r.node, scope_), named, t, field);
        Put(at, *made_->objects[static_cast<std::size_t>(r.node)], named, t, dst, field);
    }

    void CheckTarget(const JsonValue& at, const Node& n, const std::string& where, const ComponentType* named,
                     const ValueType& t, const std::string& field) {
        // An object reference asks nothing of the node's components, so any node will do.
        if (t.target == ValueType::Target::GameObject) return;
        if (named ? !NodeHas(n, *named) : !NodeAccepts(n, t))
            Error(at, field, where + " has no " + (named ? named->name : ReadableTypeName(t.targetType)));
    }

    void Put(const JsonValue& at, GameObject& o, const ComponentType* named, const ValueType& t, RefBase* dst,
             const std::string& field) {
        // Starts from the object itself, which is what an object reference holds; a component
        // reference swaps it for the matching component. accepts is asked again even for a named
        // type, so what reaches Reset has passed the field's own test.
        Object* target = &o;
        if (t.target == ValueType::Target::Component) {
            Component* c = named ? o.GetComponent(*named) : FirstAccepted(o, t);
            if (!c || !t.accepts(c)) return Error(at, field, o.Path() + " has no " + ReadableTypeName(t.targetType));
            target = c;
        }
        if (dst) dst->Reset(target);
    }

    void TemplateRef(const JsonValue& v, const ComponentType* named, const ValueType& t, RefBase* dst,
                     const std::string& field) {
        // The name must be plain before it is used to look a template up.
        if (!v.Is(Kind::String) || !IsPlainName(v.text))
            return Error(v, field, "expected a template's name (letters, digits, space, '_' and '-'), got " +
                                       (v.Is(Kind::String) ? Quoted(v.text) : Describe(v)));
        // The store must already hold the template when values are written. The reference then
        // points into the template's root object, by the same rule as for a path.
        if (Writing()) {
            GameObject* root = store_->Find(v.text);
            if (!root) return Error(v, field, "template " + Quoted(v.text) + " was not made");
            return Put(v, *root, named, t, dst, field);
        }
        if (!lib_->TemplateDoc(v.text).exists)
            return Error(v, field, "no template named " + Quoted(v.text) + " (" + lib_->TemplateDoc(v.text).label + ")");
        // Notes on the tree that it refers to this template. That happens before the component
        // test, so the name is kept even if the root turns out to lack the component.
        checking_->templateRefs.insert(v.text);
        // For an object reference it is enough that the template exists; a component reference has
        // to look at the root.
        if (t.target != ValueType::Target::Component) return;
        const TemplateEntry& e = lib_->Standalone(v.text);
        if (!e.tree || e.tree->roots.size() != 1) return;  // its own check says why
        const Tree& other = *e.tree;
        const int root = other.roots[0];
        // A root marked broken is not tested, so its own fault does not bring a second error here.
        if (other.nodes[static_cast<std::size_t>(root)].broken) return;
        CheckTarget(v, other.nodes[static_cast<std::size_t>(root)], "template " + Quoted(v.text), named, t, field);
    }

    void AssetRef(const JsonValue& v, const ValueType& t, RefBase* dst, const std::string& field) {
        if (!v.Is(Kind::String)) return Error(v, field, "expected an asset's name, got " + Describe(v));
        // The same lookup is made in both passes, so the assets must be registered before the
        // check as well as before the write.
        const std::vector<Object*> found = Assets::Matching(v.text, t);
        // Names are unique per asset type only. Two assets of different types can share a name and
        // both fit a field of a common base type; that is an error, not a silent choice of the
        // first.
        if (found.size() > 1)
            return Error(v, field, "ambiguous: " + std::to_string(found.size()) + " assets named " + Quoted(v.text) +
                                       " fit a " + ReadableTypeName(t.targetType));
        if (found.empty()) {
            const bool other = !Assets::Named(v.text).empty();
            return Error(v, field, "no " + ReadableTypeName(t.targetType) + " asset named " + Quoted(v.text) +
                                       (other ? " (there is one of another type)" : ""));
        }
        if (dst) dst->Reset(found[0]);
    }

    // ---- events

    void EventValue(const JsonValue& v, Event* dst, const std::string& field) {
        if (!v.Is(Kind::Array))
            return Error(v, field, "expected a list of calls [{\"target\": path, \"component\": type, \"operation\": name}], got " +
                                       Describe(v));
        // The given list replaces the calls the event had, so an override does not add to them.
        // Each call is then handled by itself: one that fails is left out and the others are still
        // added.
        if (dst) dst->calls.clear();
        for (std::size_t i = 0; i < v.items.size(); ++i) Call(v.items[i], dst, field + "[" + std::to_string(i) + "]");
    }

    void Call(const JsonValue& c, Event* dst, const std::string& field) {
        if (!c.Is(Kind::Object))
            return Error(c, field, "expected a call {\"target\": path, \"component\": type, \"operation\": name}, got " + Describe(c));
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const std::string& k = c.keys[i].name;
            // An unknown key is reported at its own position but does not stop the call from being
            // checked further.
            if (k != "target" && k != "component" && k != "operation" && k != "arg" && !IsComment(k)) {
                JsonValue at;
                at.line = c.keys[i].line;
                at.column = c.keys[i].column;
                Error(at, field, "unknown key " + Quoted(k) + " in a call" +
                                     Suggest(k, {"target", "component", "operation", "arg"}, problems_));
            }
        }
        const JsonValue* target = c.Find("target");
        const JsonValue* component = c.Find("component");
        const JsonValue* operation = c.Find("operation");
        const JsonValue* arg = c.Find("arg");
        // Turned false by a problem that still leaves something to check, so that one call can
        // report several problems before it is given up.
        bool ok = true;
        const std::pair<const JsonValue*, const char*> required[] = {
            {target, "target"}, {component, "component"}, {operation, "operation"}};
        for (const auto& [value, key] : required) {
            if (!value) {
                Error(c, field, std::string("a call needs \"") + key + "\"");
                ok = false;
            } else if (!value->Is(Kind::String)) {
                Error(*value, field + "." + key, "expected text, got " + Describe(*value));
                ok = false;
            }
        }
        // The lines below read the text of all three values, so they must all be there and be
        // strings.
        if (!ok) return;

        PathResult where = ResolvePath(tree_, scope_, node_, target->text);
        // A bad path does not end the check: the component and operation are looked up by name and
        // can be tested without the node.
        if (where.node < 0 && !where.unchecked) {
            Error(*target, field + ".target", where.error);
            ok = false;
        }
        const ComponentType* type = Registry::Find(component->text);
        if (!type)
            return Error(*component, field + ".component",
                         "unknown component type " + Quoted(component->text) + SuggestComponentType(component->text, problems_));
        if (!type->isBehaviour)
            return Error(*component, field + ".component", type->name + " is not a behaviour, so it has no operations to call");
        // Skipped when there is no node, either because the path failed, which is already
        // reported, or because it is unchecked.
        if (where.node >= 0 && !NodeHas(N(where.node), *type)) {
            Error(*component, field + ".component", NodePath(tree_, where.node, scope_) + " has no " + type->name);
            ok = false;
        }
        const Operation* op = type->FindOp(operation->text);
        if (!op)
            return Error(*operation, field + ".operation", type->name + " has no operation " + Quoted(operation->text) +
                                                               Suggest(operation->text, OperationNames(*type), problems_));
        Arg value;
        // Runs even when ok is false or there is no destination, so that problems with the
        // argument are reported along with the rest.
        if (!Argument(arg, c, *op, type->name, value, field)) return;
        // Only a call with no problem, a destination and a known node is stored. An unchecked
        // target thus leaves the event without this call, and with no error.
        if (!ok || !dst || where.node < 0) return;
        // Keeps a reference to the target object along with the names of the component type and
        // operation, not a pointer to the component.
        dst->calls.push_back({Ref<GameObject>(made_->objects[static_cast<std::size_t>(where.node)]), type->name, op->name, value});
    }

    // The call's argument, converted to what the operation takes.
    bool Argument(const JsonValue* arg, const JsonValue& call, const Operation& op, const std::string& typeName, Arg& out,
                  const std::string& field) {
        const std::string name = typeName + "." + op.name;
        if (!arg) {
            // A float operation with no argument of its own takes a slider's value.
            if (op.arg == ArgKind::None || op.arg == ArgKind::Float) return true;
            Error(call, field, name + " takes " + (op.refType ? "a " + op.refType->name : ArgKindName(op.arg)) +
                                   ": give it an \"arg\"");
            return false;
        }
        if (op.arg == ArgKind::Ref) {
            // Given as a reference field of that type would be: a path, {"object": ...}, {"asset": ...}.
            const std::size_t before = problems_.list.size() + static_cast<std::size_t>(problems_.muted);
            RefBase r;
            // A null reference is accepted as an argument, since `required` is false. While
            // checking, no destination is passed and r stays empty.
            RefValue(*arg, *op.refType, Writing() ? &r : nullptr, field + ".arg", false);
            out = r;
            return problems_.list.size() + static_cast<std::size_t>(problems_.muted) == before;
        }
        Arg given;
        // Whole numbers are tried first, so 3 and 3.0 become ints and 2.5 a float; 3000000000 is
        // too large for an int and also becomes a float. ConvertArg below then fits the result to
        // the kind the operation takes.
        if (IsWhole(*arg)) given = static_cast<int>(arg->number);
        else if (IsFloat(*arg)) given = static_cast<float>(arg->number);
        else if (arg->Is(Kind::Bool)) given = arg->boolean;
        else if (arg->Is(Kind::String)) given = arg->text;
        else {
            Error(*arg, field + ".arg", "expected a number, true, false or text, got " + Describe(*arg));
            return false;
        }
        // Tested after the argument's own kind, so a list given to an operation without arguments
        // is reported as a bad value, not as one too many.
        if (op.arg == ArgKind::None) {
            Error(*arg, field + ".arg", name + " takes no argument");
            return false;
        }
        if (!ConvertArg(given, op.arg, out)) {
            Error(*arg, field + ".arg", name + " takes " + ArgKindName(op.arg) + ", got " + Describe(*arg));
            return false;
        }
        return true;
    }

    Library* lib_;
    // In a check this is the same tree as tree_, held without const so that template references
    // can be noted on it.
    Tree* checking_;
    const Tree& tree_;
    Problems& problems_;
    const Made* made_;
    const TemplateStore* store_;
    // Set by Entry and valid for the entry being walked; -1 stands for no node yet.
    int scope_ = 0, node_ = -1;
};

}  // namespace

// Run before any object exists. An override is walked with its own scope, not the component's,
// because its paths are read from where the override was written.
void CheckValues(Library& lib, Tree& tree, Problems& problems) {
    Walker w(&lib, &tree, tree, problems, nullptr, nullptr);
    for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
        for (const ComponentSpec& c : tree.nodes[n].components) {
            w.Entry(*c.entry, *c.type, c.scope, static_cast<int>(n), false, nullptr);
            for (const Override& o : c.overrides) w.Entry(*o.entry, *c.type, o.scope, static_cast<int>(n), true, nullptr);
        }
    }
}

// All objects and components of the tree must be made before this runs, since a reference may
// point at a node that comes later in the loop. Made has to match the tree by index: objects[n]
// belongs to node n, and components[n][k] to the k-th spec of that node.
void WriteValues(const Tree& tree, const Made& made, const TemplateStore& store, Problems& problems) {
    Walker w(nullptr, nullptr, tree, problems, &made, &store);
    for (std::size_t n = 0; n < tree.nodes.size(); ++n) {
        const auto& specs = tree.nodes[n].components;
        for (std::size_t k = 0; k < specs.size(); ++k) {
            Component* target = made.components[n][k];
            // The component's own values go in first and the overrides follow in order, so where
            // two set the same field the last one wins.
            w.Entry(*specs[k].entry, *specs[k].type, specs[k].scope, static_cast<int>(n), false, target);
            for (const Override& o : specs[k].overrides)
                w.Entry(*o.entry, *specs[k].type, o.scope, static_cast<int>(n), true, target);
        }
    }
}

}  // namespace sj::scenedata
