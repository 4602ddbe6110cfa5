// libFuzzer target for the scene loader. Each input is read as a scene and as a template, against
// a few components that have every kind of field. Beyond "no crash", it holds the loader to its
// word: a scene that checks clean builds without a single error, and every error names its file.
//   build/fuzz/tests/fuzz/scene_loader_fuzz -dict=tests/fuzz/scene.dict -max_total_time=600 build/fuzz/corpus tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_store.h"

namespace sj::fuzz {
namespace {

// The names and numbers are repeated in the RegisterEnum call below, and the two have to agree.
enum class Kind { Secure = 0, Kill = 1, Rescue = 2 };

// A record that mixes an enum, a list of references and a single reference, so that references are
// also resolved below the level of a component.
struct Objective {
    Kind type = Kind::Secure;
    std::vector<Ref<GameObject>> objects;
    Ref<Transform> spawn;
};

// Holds a list of Objective, which puts records inside records when a Probe lists its levels.
struct Level {
    std::string name;
    std::vector<Objective> All;
    float consumeHealth = 0;
};

// An Object that is neither a game object nor a component, so a reference to it has to be met by a
// named asset.
class Sound : public Object {
public:
    std::string DebugName() const override { return "sound"; }
};

// Carries one field for each kind of value the loader reads, and operations for the different
// argument types an event can pass.
class Probe : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Kind kind = Kind::Secure;
    Ref<GameObject> target;
    Ref<Transform> spawn;
    Ref<Probe> other;
    // Typed as the base class, so components of different types can satisfy it.
    Ref<Behaviour> any;
    Ref<Sound> sound;
    Ref<GameObject> prefab;
    std::vector<float> numbers;
    std::vector<Level> levels;
    Event onClick;
    int calls = 0;
    void Hit() { ++calls; }
    void SetCount(int n) { count = n; }
    void SetSpeed(float v) { speed = v; }
    void SetFlag(bool b) { flag = b; }
    void SetLabel(const std::string& s) { label = s; }
    void Aim(Ref<GameObject> o) { target = o; }
    void Play(Ref<Sound> s) { sound = s; }
};

// Tests inheritance: a Child has to be accepted with the fields and operations of Probe, as the
// villager template does when its event calls SetCount on one.
class Child : public Probe {
public:
    int extra = 0;
};

// Derives from Component directly, so the loader also meets a component that is not a Behaviour.
class Tag : public Component {
public:
    Ref<Probe> probe;
};

class Guard : public Behaviour {
public:
    Ref<GameObject> panel;  // required
};

// Runs once during static initialisation, before libFuzzer hands over the first input, so the
// inputs all see the same set of types.
const bool registered = [] {
    RegisterEnum<Kind>("Kind", {{"Secure", 0}, {"Kill", 1}, {"Rescue", 2}});
    RegisterRecord<Objective>("Objective", [](auto& r) {
        r.Field("type", &Objective::type);
        r.Field("objects", &Objective::objects);
        r.Field("spawn", &Objective::spawn);
    });
    RegisterRecord<Level>("Level", [](auto& r) {
        r.Field("name", &Level::name);
        r.Field("All", &Level::All);
        r.Field("consumeHealth", &Level::consumeHealth);
    });
    RegisterComponent<Probe>("Probe", [](auto& t) {
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("flag", &Probe::flag);
        t.Field("label", &Probe::label);
        t.Field("size", &Probe::size);
        t.Field("offset", &Probe::offset);
        t.Field("turn", &Probe::turn);
        t.Field("tint", &Probe::tint);
        t.Field("kind", &Probe::kind);
        t.Field("target", &Probe::target);
        t.Field("spawn", &Probe::spawn);
        t.Field("other", &Probe::other);
        t.Field("any", &Probe::any);
        t.Field("sound", &Probe::sound);
        t.Field("prefab", &Probe::prefab);
        t.Field("numbers", &Probe::numbers);
        t.Field("levels", &Probe::levels);
        t.Field("onClick", &Probe::onClick);
        t.Op("Hit", &Probe::Hit);
        t.Op("SetCount", &Probe::SetCount);
        t.Op("SetSpeed", &Probe::SetSpeed);
        t.Op("SetFlag", &Probe::SetFlag);
        t.Op("SetLabel", &Probe::SetLabel);
        t.Op("Aim", &Probe::Aim);
        t.Op("Play", &Probe::Play);
    });
    RegisterComponent<Child>("Child", [](auto& t) {
        // Brings in what Probe registered, so only the added field is listed. The template keyword
        // is required because the type of t depends on the lambda's parameter.
        t.template Base<Probe>();
        t.Field("extra", &Child::extra);
    });
    RegisterComponent<Tag>("Tag", [](auto& t) { t.Field("probe", &Tag::probe); });
    // The only field marked as required, which lets an input reach the error for a Guard that
    // leaves it out.
    RegisterComponent<Guard>("Guard", [](auto& t) { t.Field("panel", &Guard::panel).Required(); });
    // Gives the Sound references an asset that exists, so an input can name a good one as well as
    // a bad one.
    Assets::Add("splash", std::make_unique<Sound>());
    Log::SetQuiet(true);
    return true;
}();

// Builds a new set on each call because the fuzz target adds its input to it. A shared set would
// let one input change the result of the next, and a crash could then not be repeated from its
// input alone.
std::shared_ptr<SceneFiles> Library() {
    auto f = SceneFiles::InMemory();
    // Shows the ways to write a reference inside a template: a child's name, "." for the object
    // itself, ".." for its parent and a path from the template's root.
    f->Add(FileKind::Template, "villager", R"({"name": "villager", "components": [{"type": "Probe", "target": "Head",
      "other": ".", "onClick": [{"target": "Head", "component": "Child", "operation": "SetCount", "arg": 2}]}],
      "children": [{"name": "Head", "components": [{"type": "Child", "spawn": "/villager"}, {"type": "Tag", "probe": ".."}]}]})");
    // Nests one template in another with a new name and an override, and also refers to the same
    // template as a prefab.
    f->Add(FileKind::Template, "boat", R"({"components": [{"type": "Probe", "prefab": {"template": "villager"}}],
      "children": [{"template": "villager", "name": "Seat", "overrides": [{"type": "Probe", "count": 3}]}]})");
    // Contains itself, so an input that uses it makes the loader deal with a nesting that has no
    // end.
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
