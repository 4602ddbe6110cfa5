// libFuzzer target for the scene loader. Each input is read as a scene and as a template, against
// the data tests' components, which have every kind of field (tests/platform/data/data_fixture.h).
// Beyond "no crash", it holds the loader to its word: a scene that checks clean builds without a
// single error, and every error names its file.
//   build/fuzz/tests/fuzz/scene_loader_fuzz -dict=tests/fuzz/scene.dict -max_total_time=600 build/fuzz/corpus tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_store.h"
#include "tests/platform/data/data_fixture.h"

namespace sj::fuzz {
namespace {

using test::Probe;

const bool quiet = [] {
    Log::SetQuiet(true);
    return true;
}();

std::shared_ptr<SceneFiles> Library() {
    auto f = SceneFiles::InMemory();
    f->Add(FileKind::Template, "villager", R"({"name": "villager", "components": [{"type": "Probe", "target": "Head",
      "other": ".", "onClick": [{"target": "Head", "component": "BigProbe", "operation": "SetCount", "arg": 2}]}],
      "children": [{"name": "Head", "components": [{"type": "BigProbe", "spawn": "/villager"}, {"type": "Marker", "probe": ".."}]}]})");
    f->Add(FileKind::Template, "boat", R"({"components": [{"type": "Probe", "prefab": {"template": "villager"}}],
      "children": [{"template": "villager", "name": "Seat", "overrides": [{"type": "Probe", "count": 3}]}]})");
    f->Add(FileKind::Template, "loop", R"({"children": [{"template": "loop"}]})");
    return f;
}

// Aborting is what makes libFuzzer count a broken rule as a crash and keep the input that caused
// it.
[[noreturn]] void Broken(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "scene loader broke its promise: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

// A scene that checked clean must build with no error at all, and its events must be callable.
void BuildAndPoke(const PreparedScene& p) {
    // SWAMPJAW_FUZZ_VERBOSE=1 shows what an input was found to be, when looking into one.
    static const bool verbose = std::getenv("SWAMPJAW_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "%s\n", p.ok() ? "(checks clean)" : p.ErrorText().c_str());
    // Runs before the early return, so it covers scenes that failed their check. A line or column
    // of 0 is accepted, a negative one is not.
    for (const LoadError& e : p.errors()) {
        if (e.file.empty() || e.message.empty() || e.line < 0 || e.column < 0) Broken("an error without its place", e.ToString());
        // Matched by its exact wording, so a change to this message in the loader must be made
        // here too or the check stops finding it.
        if (e.message == "a template copy in this scene has errors")
            Broken("a copy failed where its template passed", p.ErrorText());
    }
    if (!p.ok()) return;
    Engine engine;
    LogCapture log;
    const std::vector<GameObject*> roots = p.Build(engine);
    // Looked at before the events are invoked, since what those log is not the build's doing. Any
    // captured line counts, not just errors.
    if (!log.Lines().empty()) Broken("a clean scene built with errors", log.Lines().front());
    for (Probe* probe : FindObjectsOfType<Probe>(true)) {
        // The same float goes to each bound operation, whether it takes an int, a bool, a string,
        // a reference or nothing.
        probe->onClick.Invoke(Arg{0.5f});
        if (GameObject* prefab = probe->prefab.get()) Instantiate(*prefab);
    }
    engine.RunFrames(2, 0.02);
    (void)roots;
}

}  // namespace
}  // namespace sj::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sj;
    using namespace sj::fuzz;
    // The bytes carry no closing null, so the length has to be passed.
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::shared_ptr<SceneFiles> files = Library();
    // At this point no template is called "fuzz". An input that names one gets a missing template
    // here and a template that contains itself in the second pass.
    BuildAndPoke(PrepareSceneText(files, "scenes/Fuzz.json", text));

    // The same bytes as a template: checked on its own, copied into a scene and made an engine template.
    files->Add(FileKind::Template, "fuzz", text);
    for (const LoadError& e : CheckTemplate(files, "fuzz"))
        if (e.file.empty() || e.message.empty()) Broken("an error without its place", e.ToString());
    // Uses the input twice, as a copy placed in the scene and as a prefab to instantiate later.
    // The target path goes by the copy's new name.
    BuildAndPoke(PrepareSceneText(files, "scenes/Host.json", R"({"objects": [{"template": "fuzz", "name": "Copy"},
      {"name": "Spawner", "components": [{"type": "Probe", "prefab": {"template": "fuzz"}, "target": "/Copy"}]}]})"));
    return 0;
}
