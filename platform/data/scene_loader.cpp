/*
 * Turns scene files into checked scenes and checked scenes into engine objects. Prepare parses and
 * checks a text with the templates it uses and stores the results in an Impl; Build later makes
 * the objects from that, without reading files again. Errors are gathered during preparation, and
 * Build refuses a scene that has them. SceneEntryFor joins the two steps and keeps the last good
 * scene, which it reuses as long as Unchanged finds the same texts and asset revision.
 */
#include "platform/data/scene_loader.h"

#include <set>

#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/data/field_values.h"
#include "platform/data/template_store.h"

namespace sj {

using namespace scenedata;

struct PreparedScene::Impl {
    std::shared_ptr<Library> lib;  // owns the template documents the trees point into
    std::unique_ptr<Document> doc;
    std::unique_ptr<Tree> tree;
    // Templates that fields name, with their trees: made as engine templates before the scene.
    std::vector<std::pair<std::string, const Tree*>> engineTemplates;
    // What it was made from, for Unchanged: the scene file's name and text (none for a text in
    // hand) and the asset registry's revision. The templates read are in `lib`.
    std::string sceneName;
    std::string sceneText;
    std::uint64_t assetsRevision = 0;
};

namespace {

// Makes bare objects and components but writes no component fields; that is left to WriteValues,
// which needs every object to exist. The result is indexed like tree.nodes.
Made MakeObjects(const Tree& tree, Engine& engine, bool asTemplates) {
    Made m;
    m.objects.resize(tree.nodes.size());
    m.components.resize(tree.nodes.size());
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const Node& n = tree.nodes[i];
        GameObject& o = asTemplates ? engine.CreateTemplate(n.name) : engine.CreateObject(n.name);
        m.objects[i] = &o;
        // Reads the parent's slot in m.objects, so a parent must come before its children in
        // tree.nodes. A negative parent marks a root.
        if (n.parent >= 0) o.transform().SetParent(&m.objects[static_cast<std::size_t>(n.parent)]->transform(), false);
        o.SetTag(n.tag);
        o.SetLayer(n.layer);
        o.SetActive(n.active);
        o.transform().SetLocalPosition(n.position);
        o.transform().SetLocalEulerAngles(n.rotation);
        o.transform().SetLocalScale(n.scale);
        // Added in the order of the specs, so components[i][k] matches n.components[k], as
        // WriteValues expects.
        for (const ComponentSpec& c : n.components) m.components[i].push_back(&o.AddComponent(c.type->create(), *c.type));
    }
    return m;
}

}  // namespace

std::vector<GameObject*> PreparedScene::Build(Engine& engine) const {
    if (!ok() || !impl_) {
        Log::Error("A scene with errors is not built:\n" + ErrorText());
        return {};
    }
    TemplateStore& store = TemplateStore::Of(engine);
    Problems problems;
    problems.all = true;
    // Templates first, all of them before any values: they may name each other.
    std::vector<std::pair<const Tree*, Made>> fresh;
    // Names already in the store keep their existing template and get no new values. Only trees
    // with exactly one root are made, since one object is registered per name.
    for (const auto& [name, tree] : impl_->engineTemplates) {
        if (store.Find(name) || tree->roots.size() != 1) continue;
        Made m = MakeObjects(*tree, engine, true);
        store.Add(name, *m.objects[static_cast<std::size_t>(tree->roots[0])]);
        fresh.emplace_back(tree, std::move(m));
    }
    // A second pass, because a value here may name a template that the loop above made later than
    // this one.
    for (const auto& [tree, m] : fresh) WriteValues(*tree, m, store, problems);

    engine.BeginConstruction();
    const Made made = MakeObjects(*impl_->tree, engine, false);
    // Inside the construction bracket on purpose: the fields are filled in before EndConstruction
    // runs.
    WriteValues(*impl_->tree, made, store, problems);
    engine.EndConstruction();
    // Problems at this stage are only logged; the objects stay and the roots are still returned.
    for (const LoadError& e : problems.list) Log::Error(e.ToString());
    std::vector<GameObject*> roots;
    for (const int r : impl_->tree->roots) roots.push_back(made.objects[static_cast<std::size_t>(r)]);
    return roots;
}

namespace {

// Reads and checks `text` into `impl`: the problems found, tidied.
std::vector<LoadError> Prepare(PreparedScene::Impl& impl, std::shared_ptr<const SceneFiles> files,
                               const std::string& label, std::string_view text) {
    // Taken before the check, so a registry change during it makes Unchanged answer false later.
    impl.assetsRevision = Assets::Revision();
    impl.lib = std::make_shared<Library>(std::move(files));
    SceneCheck c = CheckScene(*impl.lib, label, text);
    std::vector<LoadError> errors = c.problems.list;
    int muted = c.problems.muted;
    if (c.tree) {
        CheckUsedTemplates(*impl.lib, *c.tree, errors, muted);
        // Every problem in a template copy is also one in its template's own check; this only
        // guards against a copy failing where its template passed.
        if (errors.empty() && muted > 0) errors.push_back({label, 0, 0, "", "", "a template copy in this scene has errors"});
        std::set<std::string> seen;
        // Follows template references transitively with a work list. If A names B and B names A,
        // `seen` stops the second visit to A, so cycles end and each template is listed once.
        std::vector<std::string> work(c.tree->templateRefs.begin(), c.tree->templateRefs.end());
        while (!work.empty()) {
            // Copied, because pop_back destroys the string in the list.
            const std::string name = work.back();
            work.pop_back();
            if (!seen.insert(name).second) continue;
            const TemplateEntry& e = impl.lib->Check(name);
            if (!e.tree) continue;
            impl.engineTemplates.emplace_back(name, e.tree.get());
            work.insert(work.end(), e.tree->templateRefs.begin(), e.tree->templateRefs.end());
        }
    }
    impl.doc = std::move(c.doc);
    impl.tree = std::move(c.tree);
    return Tidied(errors);
}

}  // namespace

// Leaves sceneName empty, so Unchanged is always false for a scene made from a text in hand.
PreparedScene PrepareSceneText(std::shared_ptr<const SceneFiles> files, const std::string& label, std::string_view text) {
    auto impl = std::make_shared<PreparedScene::Impl>();
    PreparedScene p;
    p.errors_ = Prepare(*impl, std::move(files), label, text);
    p.impl_ = std::move(impl);
    return p;
}

PreparedScene PrepareScene(std::shared_ptr<const SceneFiles> files, const std::string& name) {
    const std::string label = files->Label(FileKind::Scene, name);
    std::string text, error;
    if (!files->Read(FileKind::Scene, name, text, error)) {
        PreparedScene failed;
        failed.errors_ = {{label, 0, 0, "", "", error}};
        return failed;
    }
    auto impl = std::make_shared<PreparedScene::Impl>();
    PreparedScene p;
    p.errors_ = Prepare(*impl, std::move(files), label, text);
    impl->sceneName = name;
    // Moved only now, since Prepare reads the text through a view.
    impl->sceneText = std::move(text);  // the documents keep no pointers into it
    p.impl_ = std::move(impl);
    return p;
}

// Compares contents and not file times: the scene text first, then each template text the library
// recorded.
bool PreparedScene::Unchanged(const SceneFiles& files) const {
    if (!ok() || !impl_ || impl_->sceneName.empty() || impl_->assetsRevision != Assets::Revision()) return false;
    std::string text, error;
    if (!files.Read(FileKind::Scene, impl_->sceneName, text, error) || text != impl_->sceneText) return false;
    for (const auto& [name, was] : impl_->lib->texts()) {
        const bool read = files.Read(FileKind::Template, name, text, error);
        // A template without a recorded text must still be unreadable; one that has appeared since
        // counts as a change.
        if (read != was.has_value() || (read && text != *was)) return false;
    }
    return true;
}

std::vector<LoadError> CheckTemplate(std::shared_ptr<const SceneFiles> files, const std::string& name) {
    Library lib(std::move(files));
    Tree none;
    // An otherwise empty tree that places just this template lets CheckUsedTemplates do the work,
    // as it does for a scene.
    none.placed.insert(name);
    std::vector<LoadError> errors;
    int muted = 0;
    if (!lib.TemplateDoc(name).exists) return {{lib.TemplateDoc(name).label, 0, 0, "", "", "no such file"}};
    CheckUsedTemplates(lib, none, errors, muted);
    return Tidied(errors);
}

SceneEntry SceneEntryFor(std::shared_ptr<const SceneFiles> files, const std::string& name) {
    // A pointer to a pointer, so that copies of the lambda share one cached scene and can replace
    // it.
    auto last = std::make_shared<std::shared_ptr<const PreparedScene>>();  // the last clean one
    return SceneEntry{name, [files, name, last](std::string& error) -> SceneBuilder {
                          if (!*last || !(*last)->Unchanged(*files)) {
                              // Dropped before preparing, so after a failure nothing is cached and
                              // the next call reads the files again.
                              last->reset();
                              auto prepared = std::make_shared<const PreparedScene>(PrepareScene(files, name));
                              if (!prepared->ok()) {
                                  error = "\n" + prepared->ErrorText();
                                  return nullptr;
                              }
                              *last = std::move(prepared);
                          }
                          // The builder holds its own reference, so a later reload cannot free the
                          // scene it is going to build.
                          return [prepared = *last](Engine& engine) { prepared->Build(engine); };
                      }};
}

}  // namespace sj
