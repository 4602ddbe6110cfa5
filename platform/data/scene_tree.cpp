/*
 * Turns a parsed scene or template document into one flat tree of object nodes linked by index,
 * replacing each template copy with the objects of its file. Each file being read, and each copy
 * of a template, gets a scope that records its label, its root node and the root's name as that
 * file knows it; paths and error messages are worked out relative to a scope. Expansion comes
 * first, since value checks need the finished tree. Problems inside template copies are counted
 * but not listed, because each template is also expanded and checked on its own through a cache in
 * the library. Finally, the errors of the scene and of the templates it reaches are gathered,
 * stripped of duplicates and put in order.
 */
#include "platform/data/scene_tree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include "platform/core/transform.h"
#include "platform/data/field_values.h"
#include "platform/data/layers.h"

namespace sj::scenedata {
namespace {

using Kind = JsonValue::Kind;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Keys that an entry may have; anything else is reported.
void CheckKeys(const JsonValue& e, std::initializer_list<const char*> allowed, const char* what, const Tree& tree,
               int scope, int node, Problems& problems) {
    std::vector<std::string> names(allowed.begin(), allowed.end());
    for (std::size_t i = 0; i < e.keys.size(); ++i) {
        const JsonKey& k = e.keys[i];
        if (IsComment(k.name) || std::find(names.begin(), names.end(), k.name) != names.end()) continue;
        // A value that carries just the key's position, so the message points at the misspelt key
        // and not at the value after it.
        JsonValue at;
        at.line = k.line;
        at.column = k.column;
        problems.Add(tree, scope, &at, node, "", "unknown key " + Quoted(k.name) + " in " + what + Suggest(k.name, names, problems));
    }
}

// Walks the JSON recursively and fills the tree. Component entries and overrides are kept as
// pointers into the parsed documents, so those documents must outlive the tree. One instance
// serves one expansion: the chain of open copies and the flag for the object limit are its state.
class Expander {
public:
    Expander(Library& lib, Tree& tree, Problems& problems, std::string rootTemplate)
        : lib_(lib), tree_(tree), problems_(problems), rootTemplate_(std::move(rootTemplate)) {}

    // Scope 0 is the scene file itself. It never gets a root node, because a scene may have
    // several top objects, and a root of -1 is how path resolution tells a scene from a template.
    void Scene(const JsonValue& doc) {
        if (!doc.Is(Kind::Object)) {
            Error(0, &doc, -1, "", "a scene file holds an object: {\"objects\": [...]}, not " + Describe(doc));
            return;
        }
        CheckKeys(doc, {"objects"}, "a scene file", tree_, 0, -1, problems_);
        const JsonValue* objects = doc.Find("objects");
        if (!objects) {
            Error(0, &doc, -1, "", "a scene file needs \"objects\": [...]");
            return;
        }
        if (!objects->Is(Kind::Array)) {
            Error(0, objects, -1, "objects", "expected a list of objects, got " + Describe(*objects));
            return;
        }
        for (const JsonValue& o : objects->items) Entry(o, -1, 0, false, "");
    }

    // The single object becomes the root of scope 0, and takes the template's name if it gives
    // none.
    void Template(const JsonValue& doc) {
        if (!doc.Is(Kind::Object)) {
            Error(0, &doc, -1, "", "a template file holds one object, not " + Describe(doc));
            return;
        }
        Entry(doc, -1, 0, true, rootTemplate_);
    }

private:
    // One template copy being expanded: its template's name and the "template" value that asked
    // for it.
    struct Frame {
        std::string name;
        const JsonValue* placement;
        int scope;  // the scope of the file that holds the placement
    };

    void Error(int scope, const JsonValue* at, int node, std::string field, std::string message) {
        problems_.Add(tree_, scope, at, node, std::move(field), std::move(message));
    }

    // Appends a node and links it to its parent, or to the roots when the parent is -1. Returns -1
    // once the limit is reached, and callers must then give up on the entry. The limit also bounds
    // templates that multiply: ten copies of a template that holds ten copies is already a hundred
    // objects.
    int AddNode(const std::string& name, int parent, int scope, const JsonValue& at) {
        if (tree_.nodes.size() >= static_cast<std::size_t>(kMaxObjects)) {
            // Every later entry fails as well, so the flag keeps this to one message.
            if (!full_) {
                full_ = true;
                // Always the file being loaded, at its own copy that went over (`at` may be in a template).
                const JsonValue* where = chain_.empty() ? &at : chain_[0].placement;
                Error(0, where, -1, "", "more than " + std::to_string(kMaxObjects) + " objects once template copies are made");
            }
            return -1;
        }
        // Indices, not pointers, link the nodes, since the vector may move them as it grows. A
        // reference from N() must not be held across a call that can add a node.
        const int index = static_cast<int>(tree_.nodes.size());
        Node n;
        n.name = name;
        n.parent = parent;
        n.scope = scope;
        tree_.nodes.push_back(std::move(n));
        if (parent >= 0)
            tree_.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        else
            tree_.roots.push_back(index);
        return index;
    }

    Node& N(int i) { return tree_.nodes[static_cast<std::size_t>(i)]; }

    // The name is copied, not looked up later, because a copy can be renamed while its own file
    // goes on using the old name.
    void SetScopeRoot(int scope, int node) {
        Scope& s = tree_.scopes[static_cast<std::size_t>(scope)];
        s.root = node;
        s.rootName = N(node).name;
    }

    // A name becomes one step of a path, so whatever path syntax uses is refused. On failure `out`
    // keeps its value, and the caller carries on with its default.
    bool ReadName(const JsonValue& v, int scope, int node, std::string& out) {
        if (!v.Is(Kind::String)) {
            Error(scope, &v, node, "name", "expected text, got " + Describe(v));
            return false;
        }
        if (v.text.empty() || v.text == "." || v.text == ".." || v.text.find('/') != std::string::npos) {
            Error(scope, &v, node, "name", "a name must not be empty, \".\" or \"..\", nor contain '/'");
            return false;
        }
        out = v.text;
        return true;
    }

    // Returns the index of the node made, or -1 if there is none. `scopeRoot` marks the top object
    // of a template file. An empty `defaultName` means that the entry must name itself.
    int Entry(const JsonValue& e, int parent, int scope, bool scopeRoot, const std::string& defaultName) {
        if (!e.Is(Kind::Object)) {
            Error(scope, &e, parent, "", "expected an object (a scene object), got " + Describe(e));
            return -1;
        }
        if (e.Find("template")) return Placement(e, parent, scope, scopeRoot);
        return PlainObject(e, parent, scope, scopeRoot, defaultName);
    }

    int PlainObject(const JsonValue& e, int parent, int scope, bool scopeRoot, const std::string& defaultName) {
        std::string name = defaultName;
        const JsonValue* nameValue = e.Find("name");
        // A bad name has already been reported by ReadName, so the message below is for a missing
        // one. Either way the object is still made, under a fallback name, so that its settings,
        // components and children are checked in the same run.
        bool nameOk = nameValue ? ReadName(*nameValue, scope, parent, name) : !defaultName.empty();
        if (!nameValue && !nameOk) Error(scope, &e, parent, "", "an object needs a \"name\"");
        if (name.empty()) name = "GameObject";
        const int node = AddNode(name, parent, scope, e);
        if (node < 0) return -1;
        // Done before the checks below, because their messages build the object's path from the
        // scope's root.
        if (scopeRoot) SetScopeRoot(scope, node);
        CheckKeys(e, {"name", "tag", "layer", "active", "transform", "components", "children"}, "an object", tree_,
                  scope, node, problems_);
        Settings(e, node, scope);
        if (const JsonValue* list = e.Find("components")) Components(*list, node, scope);
        if (const JsonValue* children = e.Find("children")) {
            if (!children->Is(Kind::Array)) {
                Error(scope, children, node, "children", "expected a list of objects, got " + Describe(*children));
            } else {
                for (const JsonValue& c : children->items) Entry(c, node, scope, false, "");
            }
        }
        return node;
    }

    void Components(const JsonValue& list, int node, int scope) {
        if (!list.Is(Kind::Array)) {
            Error(scope, &list, node, "components", "expected a list of components, got " + Describe(list));
            return;
        }
        for (const JsonValue& c : list.items) {
            if (!c.Is(Kind::Object)) {
                Error(scope, &c, node, "components", "expected a component {\"type\": ...}, got " + Describe(c));
                continue;
            }
            const ComponentType* type = ComponentTypeOf(c, scope, node);
            // Keeps the entry and the scope it was written in, since its references have to be
            // read relative to that file. Its other keys are not looked at here.
            if (type) N(node).components.push_back({type, &c, scope, {}});
        }
    }

    // The registered type named by an entry's "type", or nullptr (reported).
    const ComponentType* ComponentTypeOf(const JsonValue& c, int scope, int node) {
        const JsonValue* t = c.Find("type");
        if (!t) {
            Error(scope, &c, node, "", "a component needs a \"type\"");
            return nullptr;
        }
        if (!t->Is(Kind::String)) {
            Error(scope, t, node, "type", "expected a component type's name, got " + Describe(*t));
            return nullptr;
        }
        const ComponentType* type = Registry::Find(t->text);
        if (!type) {
            Error(scope, t, node, "type", "unknown component type " + Quoted(t->text) + SuggestComponentType(t->text, problems_));
            return nullptr;
        }
        // A second Transform would compete with the one each object has, so the type is refused
        // although it is registered.
        if (type->type == typeid(Transform)) {
            Error(scope, t, node, "type", "every object has its Transform; set it with the object's \"transform\"");
            return nullptr;
        }
        if (!type->create) {
            Error(scope, t, node, "type", type->name + " cannot be created (it is abstract)");
            return nullptr;
        }
        return type;
    }

    // Writes the keys that are present and leaves the rest alone. That lets a placement call it on
    // a finished copy: giving just "active" keeps the template's tag, layer and transform.
    void Settings(const JsonValue& e, int node, int scope) {
        if (const JsonValue* v = e.Find("tag")) {
            if (!v->Is(Kind::String) || v->text.empty())
                Error(scope, v, node, "tag", "expected a tag's name, got " + Describe(*v));
            else
                N(node).tag = v->text;
        }
        if (const JsonValue* v = e.Find("layer")) Layer(*v, node, scope);
        if (const JsonValue* v = e.Find("active")) {
            if (!v->Is(Kind::Bool))
                Error(scope, v, node, "active", "expected true or false, got " + Describe(*v));
            else
                N(node).active = v->boolean;
        }
        if (const JsonValue* v = e.Find("transform")) TransformValue(*v, node, scope);
    }

    void Layer(const JsonValue& v, int node, int scope) {
        if (v.Is(Kind::String)) {
            const int layer = Layers::NameToLayer(v.text);
            if (layer < 0) {
                // The names are gathered for the suggestion, leaving out layers without a name.
                std::vector<std::string> names;
                for (int i = 0; i < Layers::kCount; ++i)
                    if (!Layers::LayerToName(i).empty()) names.push_back(Layers::LayerToName(i));
                Error(scope, &v, node, "layer", "unknown layer " + Quoted(v.text) + Suggest(v.text, names, problems_));
            } else {
                N(node).layer = layer;
            }
            return;
        }
        // The range is tested before the cast, and the floor test refuses fractions: 5 passes, 2.5
        // does not.
        if (v.Is(Kind::Number) && !v.outOfRange && v.number >= 0 && v.number < Layers::kCount &&
            std::floor(v.number) == v.number) {
            N(node).layer = static_cast<int>(v.number);
            return;
        }
        Error(scope, &v, node, "layer", "expected a layer's name or a number from 0 to 31, got " + Describe(v));
    }

    void TransformValue(const JsonValue& v, int node, int scope) {
        if (!v.Is(Kind::Object)) {
            Error(scope, &v, node, "transform", "expected {\"position\": [x, y, z], ...}, got " + Describe(v));
            return;
        }
        CheckKeys(v, {"position", "rotation", "scale"}, "a transform", tree_, scope, node, problems_);
        // A missing key keeps the value the node already has, so a copy that gives just a position
        // keeps its template's rotation and scale. All three numbers are checked before one is
        // written. The FLT_MAX test is there because converting a larger double, such as 1e39, to
        // float is undefined.
        auto vec = [&](const char* key, Vector3& out) {
            const JsonValue* p = v.Find(key);
            if (!p) return;
            const bool ok = p->Is(Kind::Array) && p->items.size() == 3 &&
                            std::all_of(p->items.begin(), p->items.end(), [](const JsonValue& x) {
                                return x.Is(Kind::Number) && !x.outOfRange && std::fabs(x.number) <= FLT_MAX;
                            });
            if (!ok) {
                Error(scope, p, node, std::string("transform.") + key, "expected [x, y, z], got " + Describe(*p));
                return;
            }
            out = {static_cast<float>(p->items[0].number), static_cast<float>(p->items[1].number),
                   static_cast<float>(p->items[2].number)};
        };
        vec("position", N(node).position);
        vec("rotation", N(node).rotation);
        vec("scale", N(node).scale);
    }

    // Makes an empty node in place of a copy that cannot be expanded. References to the object
    // itself still resolve by its name, and the flag makes ResolvePath give up quietly below it,
    // so one bad placement does not cause a string of messages about missing children.
    int Broken(const JsonValue& e, const std::string& name, int parent, int scope, bool scopeRoot) {
        const int node = AddNode(name, parent, scope, e);
        if (node < 0) return -1;
        N(node).broken = true;
        if (scopeRoot) SetScopeRoot(scope, node);
        return node;
    }

    // Names the templates from position `from` of the chain to `last`, as "A -> B -> A". The
    // template being checked on its own is not in the chain, so it is put in front when the text
    // starts at the beginning.
    std::string ChainText(std::size_t from, const std::string& last) const {
        std::string s;
        if (from == 0 && !rootTemplate_.empty()) s = rootTemplate_ + " -> ";
        for (std::size_t i = from; i < chain_.size(); ++i) s += chain_[i].name + " -> ";
        return s + last;
    }

    // Expands the template's file in a new scope beneath the same parent, then applies the
    // placement's own name, settings and overrides on top. The tests before that end in a Broken
    // node, made before the error is reported so that the message can name the object.
    int Placement(const JsonValue& e, int parent, int scope, bool scopeRoot) {
        const JsonValue& t = *e.Find("template");
        std::string name = t.Is(Kind::String) ? t.text : "?";
        const JsonValue* nameValue = e.Find("name");
        // A bad name is reported and then treated as not given, so the copy keeps the name from
        // its template.
        if (nameValue && !ReadName(*nameValue, scope, parent, name)) nameValue = nullptr;
        if (!t.Is(Kind::String) || !IsPlainName(t.text)) {
            const int node = Broken(e, name, parent, scope, scopeRoot);
            Error(scope, &t, node, "template", "expected a template's name (letters, digits, space, '_' and '-'), got " +
                                                   (t.Is(Kind::String) ? Quoted(t.text) : Describe(t)));
            return node;
        }
        const std::string& tname = t.text;
        // A cycle is reported by the check of the template it returns to, at that template's own
        // placement that starts it; so every copy of the loop in other files stays quiet.
        if (tname == rootTemplate_ || std::any_of(chain_.begin(), chain_.end(), [&](const Frame& f) { return f.name == tname; })) {
            // Example: while A is checked, it places B, B places C, and C places B. The chain is
            // B, C; B is found at 0, so i becomes 1 and the message goes to the placement of C in
            // B's file. That scope is a copy, so the message is muted. When B is checked, the
            // chain is just C and i stays 0: the same placement is now in scope 0, and "B -> C ->
            // B" is reported.
            const int node = Broken(e, name, parent, scope, scopeRoot);
            std::size_t i = 0;
            if (tname != rootTemplate_) {
                while (chain_[i].name != tname) ++i;
                ++i;
            }
            // When i is past the end of the chain, the template places itself directly, and this
            // placement is the one that starts the loop.
            const JsonValue* at = i < chain_.size() ? chain_[i].placement : &t;
            const int atScope = i < chain_.size() ? chain_[i].scope : scope;
            Error(atScope, at, -1, "template", "template cycle: " + ChainText(tname == rootTemplate_ ? 0 : i - 1, tname));
            return node;
        }
        if (chain_.size() >= static_cast<std::size_t>(kMaxTemplateNesting)) {
            // Reported at the outermost placement, which lies in the file being loaded. At the
            // innermost one it would fall in a copy's scope and be muted.
            const int node = Broken(e, name, parent, scope, scopeRoot);
            Error(chain_[0].scope, chain_[0].placement, -1, "template",
                  "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels, starting with " +
                      Quoted(chain_[0].name));
            return node;
        }
        // The reference stays good while nested templates are loaded, because the library holds
        // each document through its own pointer.
        const Document& doc = lib_.TemplateDoc(tname);
        if (!doc.exists) {
            const int node = Broken(e, name, parent, scope, scopeRoot);
            Error(scope, &t, node, "template", "no template named " + Quoted(tname) + " (" + doc.label + ")");
            return node;
        }
        // Recorded before the test for a document that failed to parse, so that CheckUsedTemplates
        // visits the template and its parse error gets listed.
        tree_.placed.insert(tname);
        if (!doc.ok) return Broken(e, name, parent, scope, scopeRoot);  // its own check reports why

        // Two copies of one template get two scopes, since their roots are different nodes. The
        // final false mutes messages from inside the copy.
        const int copyScope = static_cast<int>(tree_.scopes.size());
        tree_.scopes.push_back({doc.label, -1, "", false});
        chain_.push_back({tname, &t, scope});
        const int root = Entry(doc.root, parent, copyScope, true, tname);
        chain_.pop_back();
        if (root < 0) return -1;
        // Renames the node after the copy's scope has stored its root name. With a template root
        // "Crate" placed as "Crate 1", the scene says "/Crate 1/Lid" while the template's own
        // "/Crate/Lid" still resolves.
        if (nameValue) N(root).name = name;
        CheckKeys(e, {"template", "name", "tag", "layer", "active", "transform", "overrides"}, "a template copy", tree_,
                  scope, root, problems_);
        // Runs after the template's own settings, so the placement's values win. Problems are
        // reported in the scope of the file that holds the placement.
        Settings(e, root, scope);
        // When a template file's top object is itself a copy, one node is the root of both scopes.
        // This comes after the rename so that the outer scope stores the new name.
        if (scopeRoot) SetScopeRoot(scope, root);
        if (const JsonValue* o = e.Find("overrides")) Overrides(*o, root, copyScope, scope);
        return root;
    }

    // Attaches each entry to one component of the copy. It has to run after the whole copy is
    // expanded, since a path may lead to a node deep inside it.
    void Overrides(const JsonValue& list, int copyRoot, int copyScope, int scope) {
        if (!list.Is(Kind::Array)) {
            Error(scope, &list, copyRoot, "overrides", "expected a list of {\"type\": ..., fields}, got " + Describe(list));
            return;
        }
        for (const JsonValue& o : list.items) {
            if (!o.Is(Kind::Object)) {
                Error(scope, &o, copyRoot, "overrides", "expected {\"type\": ..., fields}, got " + Describe(o));
                continue;
            }
            int target = copyRoot;
            if (const JsonValue* path = o.Find("object")) {
                if (!path->Is(Kind::String)) {
                    Error(scope, path, copyRoot, "object", "expected a path inside the copy, got " + Describe(*path));
                    continue;
                }
                // The path is resolved in the copy's scope: an absolute one starts with the
                // template's own root name, and ".." cannot leave the copy. The last argument
                // makes messages show paths as the placing file sees them.
                const PathResult r = ResolvePath(tree_, copyScope, copyRoot, path->text, scope);
                // The path runs into a broken copy, which has already been reported.
                if (r.unchecked) continue;
                if (r.node < 0) {
                    Error(scope, path, copyRoot, "object", r.error);
                    continue;
                }
                target = r.node;
            }
            const ComponentType* type = ComponentTypeOf(o, scope, target);
            if (!type) continue;
            std::vector<ComponentSpec*> found;
            // IsA also accepts derived types, so an override may name a base type. There must be
            // exactly one match, as picking among several would depend on component order.
            for (ComponentSpec& c : N(target).components)
                if (c.type->IsA(*type)) found.push_back(&c);
            if (found.size() != 1) {
                Error(scope, o.Find("type"), target, "type",
                      found.empty() ? "the copy's object has no " + type->name
                                    : "ambiguous: the copy's object has " + std::to_string(found.size()) + " " + type->name +
                                          " components");
                continue;
            }
            // With nested copies, the inner file's overrides are added before those of the file
            // around it, because the inner placement finishes first.
            found[0]->overrides.push_back({&o, scope});
        }
    }

    Library& lib_;
    Tree& tree_;
    Problems& problems_;
    std::string rootTemplate_;  // the template file being expanded on its own; "" for a scene
    std::vector<Frame> chain_;  // the template copies being expanded, outermost first
    // Set once the object limit has been reported.
    bool full_ = false;
};

// Counts the inserted, deleted or replaced letters that turn one word into the other, ignoring
// case. One row of the usual table is enough, updated in place. Swapped letters cost two: "tga"
// against "tag" gives 2.
int EditDistance(const std::string& a, const std::string& b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, as it is the diagonal neighbour of
            // the next column.
            const int up = row[j];
            const int cost = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                     std::tolower(static_cast<unsigned char>(b[j - 1]))
                                 ? 0
                                 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

// A problem in a muted scope is counted, so that callers can tell that something was held back;
// setting `all` lists it anyway. A null `at` leaves the position unset, and a negative node leaves
// out the object path.
void Problems::Add(const Tree& tree, int scope, const JsonValue* at, int node, std::string field, std::string message) {
    const Scope& s = tree.scopes[static_cast<std::size_t>(scope)];
    if (!s.report && !all) {
        ++muted;
        return;
    }
    LoadError e;
    e.file = s.file;
    if (at) {
        e.line = at->line;
        e.column = at->column;
    }
    if (node >= 0) e.object = NodePath(tree, node, scope);
    e.field = std::move(field);
    e.message = std::move(message);
    list.push_back(std::move(e));
}

bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Returns text to append to a message, or "" when nothing is close enough. The length cap and the
// budget shared through `problems` bound the work for a file full of unknown words.
std::string Suggest(const std::string& word, const std::vector<std::string>& candidates, Problems& problems) {
    if (word.size() > 40 || problems.suggestionBudget <= 0) return "";
    --problems.suggestionBudget;
    const std::string* best = nullptr;
    // The best distance must stay below this. Nine letters give 3 + 1 = 4, so up to three edits
    // are accepted; a two-letter word gets max(1, 0) + 1 = 2, so one edit.
    int bestDistance = std::max(1, static_cast<int>(word.size()) / 3) + 1;
    for (const std::string& c : candidates) {
        if (c.size() > word.size() + 12) continue;
        const int d = EditDistance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best ? " (did you mean \"" + *best + "\"?)" : "";
}

std::string SuggestComponentType(const std::string& word, Problems& problems) {
    // Tested here as well, to avoid copying the registry's names once the budget is spent.
    if (problems.suggestionBudget <= 0) return "";
    std::vector<std::string> names;
    for (const auto& [n, type] : Registry::All()) names.push_back(n);
    return Suggest(word, names, problems);
}

// Climbs from the node to the scope's root and writes that root under the name the scope knows.
// The same node can therefore read "/Crate 1/Lid" from the scene and "/Crate/Lid" from its
// template. In a scene, whose root is -1, the climb ends at the top object.
std::string NodePath(const Tree& tree, int node, int scope) {
    const Scope& s = tree.scopes[static_cast<std::size_t>(scope)];
    std::vector<const std::string*> parts;
    for (int n = node; n >= 0; n = tree.nodes[static_cast<std::size_t>(n)].parent) {
        if (n == s.root) {
            parts.push_back(&s.rootName);
            break;
        }
        parts.push_back(&tree.nodes[static_cast<std::size_t>(n)].name);
    }
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += "/" + **it;
    return out;
}

// Finds the node that a path names, starting at `from` or, after a leading '/', at the top of the
// scope. The result is a node, an error text, or `unchecked` when the path enters a broken copy.
// `messageScope` changes how objects are written in errors, not how the path is resolved.
PathResult ResolvePath(const Tree& tree, int scope, int from, const std::string& path, int messageScope) {
    PathResult r;
    if (messageScope < 0) messageScope = scope;
    const Scope& s = tree.scopes[static_cast<std::size_t>(scope)];
    if (path.empty()) {
        r.error = "an empty path";
        return r;
    }
    // "HUD/Pause" gives two steps. A trailing or doubled slash gives an empty step, which is
    // refused below, and so does "/" alone.
    std::vector<std::string> steps;
    std::size_t start = path[0] == '/' ? 1 : 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    for (const std::string& step : steps) {
        if (step.empty()) {
            r.error = "path \"" + path + "\" has an empty name in it";
            return r;
        }
    }
    const auto node = [&](int i) -> const Node& { return tree.nodes[static_cast<std::size_t>(i)]; };
    // Returns how many nodes have the name and sets `out` to the first. Names need not be unique
    // among siblings, so callers refuse a count above one instead of choosing.
    const auto childNamed = [&](const std::vector<int>& among, const std::string& name, int& out) {
        int count = 0;
        for (const int c : among)
            if (node(c).name == name) {
                if (count++ == 0) out = c;
            }
        return count;
    };
    const std::string top = s.root >= 0 ? "the template" : "the scene";
    int cur = from;
    std::size_t first = 0;
    if (path[0] == '/') {
        // The first step is used up by the root lookup, so the loop below starts with the second.
        first = 1;
        if (s.root >= 0) {
            if (steps[0] != s.rootName) {
                r.error = "reference to nothing: the template's root is named \"" + s.rootName + "\", not \"" + steps[0] + "\"";
                return r;
            }
            cur = s.root;
        } else {
            const int count = childNamed(tree.roots, steps[0], cur);
            if (count == 0) {
                r.error = "reference to nothing: the scene has no root object named \"" + steps[0] + "\"";
                return r;
            }
            if (count > 1) {
                r.error = "ambiguous path: the scene has " + std::to_string(count) + " root objects named \"" + steps[0] + "\"";
                return r;
            }
        }
    }
    for (std::size_t i = first; i < steps.size(); ++i) {
        const std::string& step = steps[i];
        if (step == ".") continue;
        if (step == "..") {
            // A template's path must not climb out of its copy, even though the node there has a
            // parent in the scene. The second test stops at the top objects of a scene.
            if (cur == s.root || node(cur).parent < 0) {
                r.error = "path \"" + path + "\" goes above the top of " + top;
                return r;
            }
            cur = node(cur).parent;
            continue;
        }
        // Tested just before going down, so a path may still end at a broken node or step up from
        // it.
        if (node(cur).broken) {
            r.unchecked = true;
            return r;
        }
        int next = -1;
        const int count = childNamed(node(cur).children, step, next);
        if (count == 0) {
            r.error = "reference to nothing: " + NodePath(tree, cur, messageScope) + " has no child named \"" + step + "\"";
            return r;
        }
        if (count > 1) {
            r.error = "ambiguous path: " + NodePath(tree, cur, messageScope) + " has " + std::to_string(count) +
                      " children named \"" + step + "\"";
            return r;
        }
        cur = next;
    }
    r.node = cur;
    return r;
}

// Scope 0 is the document itself and is the one scope created with reporting on. An empty
// `templateName` means that the document is a scene.
std::unique_ptr<Tree> Expand(Library& lib, const Document& doc, const std::string& templateName, Problems& problems) {
    auto tree = std::make_unique<Tree>();
    tree->scopes.push_back({doc.label, -1, "", true});
    Expander x(lib, *tree, problems, templateName);
    if (templateName.empty())
        x.Scene(doc.root);
    else
        x.Template(doc.root);
    return tree;
}

// Loads and parses a template once and keeps the result, failures included, so later calls return
// the same document without reading again. `exists` and `ok` are separate: a file that is there
// but cannot be read or parsed has the first without the second.
const Document& Library::TemplateDoc(const std::string& name) {
    auto& slot = docs_[name];
    if (slot) return *slot;
    slot = std::make_unique<Document>();
    Document& d = *slot;
    d.label = files_->Label(FileKind::Template, name);
    d.exists = files_->Exists(FileKind::Template, name);
    d.readError.file = d.label;
    std::string text, error;
    if (!files_->Read(FileKind::Template, name, text, error)) {
        d.readError.message = error;
        // A failed read is recorded too, as no text, so the map has an entry for each template
        // that was asked for.
        texts_[name] = std::nullopt;
        return d;
    }
    texts_[name] = text;
    JsonError je;
    if (!ParseJson(text, d.root, je)) {
        d.readError.line = je.line;
        d.readError.column = je.column;
        d.readError.message = je.message;
        return d;
    }
    d.ok = true;
    return d;
}

// Expands the template as a file of its own, with reporting on for its scope, and caches the
// result. If the document cannot be read or parsed, the entry holds that one error and no tree, so
// callers must test the tree.
TemplateEntry& Library::Standalone(const std::string& name) {
    auto& slot = entries_[name];
    if (slot) return *slot;
    slot = std::make_unique<TemplateEntry>();
    TemplateEntry& e = *slot;
    const Document& doc = TemplateDoc(name);
    if (!doc.ok) {
        e.problems.list.push_back(doc.readError);
        return e;
    }
    e.tree = Expand(*this, doc, name, e.problems);
    return e;
}

TemplateEntry& Library::Check(const std::string& name) {
    TemplateEntry& e = Standalone(name);
    if (!e.checked) {
        // Set before the values are checked, so that asking for the same template again in the
        // meantime returns at once instead of starting over.
        e.checked = true;
        if (e.tree) CheckValues(*this, *e.tree, e.problems);
    }
    return e;
}

// The document is returned with the tree because the tree points into it, and its separate
// allocation keeps those pointers good when the result is moved. After a parse error there is no
// tree. Errors inside the templates it uses are left to CheckUsedTemplates.
SceneCheck CheckScene(Library& lib, const std::string& label, std::string_view text) {
    SceneCheck c;
    c.doc = std::make_unique<Document>();
    c.doc->label = label;
    c.doc->exists = true;
    JsonError je;
    if (!ParseJson(text, c.doc->root, je)) {
        c.problems.list.push_back({label, je.line, je.column, "", "", je.message});
        return c;
    }
    c.doc->ok = true;
    c.tree = Expand(lib, *c.doc, "", c.problems);
    CheckValues(lib, *c.tree, c.problems);
    return c;
}

// Follows placed and referenced templates from one to the next with a work list and adds each
// one's errors and muted count once. The `seen` set also ends the walk when templates refer to
// each other in a circle.
void CheckUsedTemplates(Library& lib, const Tree& tree, std::vector<LoadError>& errors, int& muted) {
    std::set<std::string> seen;
    std::vector<std::string> work(tree.placed.begin(), tree.placed.end());
    work.insert(work.end(), tree.templateRefs.begin(), tree.templateRefs.end());
    while (!work.empty()) {
        const std::string name = work.back();
        work.pop_back();
        if (!seen.insert(name).second) continue;
        if (!lib.TemplateDoc(name).exists) continue;  // reported where it is named
        const TemplateEntry& e = lib.Check(name);
        errors.insert(errors.end(), e.problems.list.begin(), e.problems.list.end());
        muted += e.problems.muted;
        if (!e.tree) continue;
        work.insert(work.end(), e.tree->placed.begin(), e.tree->placed.end());
        work.insert(work.end(), e.tree->templateRefs.begin(), e.tree->templateRefs.end());
    }
}

// Drops errors with identical text and sorts the rest by line and column within each file. Files
// keep the order in which they first appear, so the errors of the file given first stay at the
// front.
std::vector<LoadError> Tidied(const std::vector<LoadError>& errors) {
    std::vector<LoadError> out;
    std::set<std::string> seen;
    std::map<std::string, std::size_t> fileOrder;
    for (const LoadError& e : errors) {
        // The size is read before the insertion, so files are numbered 0, 1, 2 as they turn up;
        // for a file already known the call changes nothing.
        fileOrder.emplace(e.file, fileOrder.size());
        if (seen.insert(e.ToString()).second) out.push_back(e);
    }
    // A stable sort keeps errors at the same position in the order they were found.
    std::stable_sort(out.begin(), out.end(), [&](const LoadError& a, const LoadError& b) {
        const std::size_t fa = fileOrder[a.file], fb = fileOrder[b.file];
        if (fa != fb) return fa < fb;
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}

}  // namespace sj::scenedata
