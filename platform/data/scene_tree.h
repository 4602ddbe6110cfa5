#pragma once
// Inside the data module: a scene or template file read into a tree of object descriptions, with
// every template copy expanded in place. Nothing here touches the engine; building happens in
// scene_loader.cpp from a tree that checked clean.
//
// Each copy of a template is a scope of its own: its paths are resolved inside the copy, and the
// problems in it are reported once, by the check of its template file, not once per copy.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/data/json.h"
#include "platform/data/load_error.h"
#include "platform/data/scene_files.h"

namespace sj::scenedata {

inline constexpr int kMaxObjects = 100000;     // per scene, after expanding template copies
inline constexpr int kMaxTemplateNesting = 16;

// Field values set on a copy by the placement that made it (resolved in the placing file).
struct Override {
    const JsonValue* entry = nullptr;
    int scope = 0;
};

struct ComponentSpec {
    const ComponentType* type = nullptr;
    const JsonValue* entry = nullptr;  // {"type": ..., "enabled": ..., fields...}
    int scope = 0;
    std::vector<Override> overrides;
};

struct Node {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    int scope = 0;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position, rotation, scale = Vector3::one();  // local; rotation as Euler degrees
    std::vector<ComponentSpec> components;
    bool broken = false;  // a copy of a template that could not be read: paths into it are not checked
};

struct Scope {
    std::string file;      // label for messages
    int root = -1;         // a template copy's root node; -1 for a scene
    std::string rootName;  // that root's name as its own file gives it
    bool report = true;    // false: the template's own check reports what is wrong here
};

struct Tree {
    std::vector<Node> nodes;  // parents before their children
    std::vector<int> roots;
    std::vector<Scope> scopes;
    std::set<std::string> placed;        // templates copied into this tree, at any depth
    std::set<std::string> templateRefs;  // templates named by {"template": ...} field values
};

// Collects the problems of one file (or one template's check). Problems found in a scope that is
// not reported are only counted.
struct Problems {
    std::vector<LoadError> list;
    int muted = 0;
    bool all = false;           // report every scope (writing values, where nothing should be wrong)
    int suggestionBudget = 50;  // "did you mean" costs time; a hostile file could ask for millions
    void Add(const Tree& tree, int scope, const JsonValue* at, int node, std::string field, std::string message);
};

struct Document {
    std::string label;
    bool exists = false;
    bool ok = false;  // read and parsed
    LoadError readError;
    JsonValue root;
};

struct TemplateEntry {
    std::unique_ptr<Tree> tree;  // null when its file cannot be read or parsed
    Problems problems;
    bool checked = false;
};

// The files of one load (or one check of all files), each read and expanded at most once.
class Library {
public:
    explicit Library(std::shared_ptr<const SceneFiles> files) : files_(std::move(files)) {}
    const SceneFiles& files() const { return *files_; }
    const std::shared_ptr<const SceneFiles>& sharedFiles() const { return files_; }

    const Document& TemplateDoc(const std::string& name);
    // A template on its own: read, expanded, and (once) its values checked.
    TemplateEntry& Standalone(const std::string& name);
    TemplateEntry& Check(const std::string& name);
    // Every template file read, as it read (nullopt: it couldn't be).
    const std::map<std::string, std::optional<std::string>>& texts() const { return texts_; }

private:
    std::shared_ptr<const SceneFiles> files_;
    std::map<std::string, std::unique_ptr<Document>> docs_;
    std::map<std::string, std::optional<std::string>> texts_;
    std::map<std::string, std::unique_ptr<TemplateEntry>> entries_;
};

// Reads a document into a tree. For a template file, `templateName` names it (its root scope).
std::unique_ptr<Tree> Expand(Library& lib, const Document& doc, const std::string& templateName, Problems& problems);

// "/Canvas/HUD/Pause": the node as the given scope's file names it.
std::string NodePath(const Tree& tree, int node, int scope);

struct PathResult {
    int node = -1;           // -1: not found (then `error` says why) or unchecked
    bool unchecked = false;  // the path leads into a copy that could not be read
    std::string error;
};
// "/A/B" starts at the scope's top (the scene's roots, or the template's root by its own name);
// "B/C", "./B", "../B" start at `from`. A name that two siblings share is ambiguous.
// Messages name objects as `messageScope`'s file does (default: `scope`).
PathResult ResolvePath(const Tree& tree, int scope, int from, const std::string& path, int messageScope = -1);

bool IsComment(const std::string& key);  // "//" keys are notes for authors
// " (did you mean \"x\"?)" when a candidate is close, else "".
std::string Suggest(const std::string& word, const std::vector<std::string>& candidates, Problems& problems);
// The same among the registered component types.
std::string SuggestComponentType(const std::string& word, Problems& problems);

// One scene file read, expanded and checked on its own (the templates it uses are not checked).
struct SceneCheck {
    std::unique_ptr<Document> doc;
    std::unique_ptr<Tree> tree;  // null when the file does not parse
    Problems problems;
};
SceneCheck CheckScene(Library& lib, const std::string& label, std::string_view text);
// Checks every template the tree uses (copied or named), and the ones those use, each once.
void CheckUsedTemplates(Library& lib, const Tree& tree, std::vector<LoadError>& errors, int& muted);
// Drops repeats of the same message at the same place, and puts each file's problems in the order
// they appear in it (files in the order they first had one).
std::vector<LoadError> Tidied(const std::vector<LoadError>& errors);

}  // namespace sj::scenedata
