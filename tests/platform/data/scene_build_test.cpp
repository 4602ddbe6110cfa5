// Scenes that check clean are built with every value in place, copies of templates refer inside
// themselves, and bound events call what they name.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/template_store.h"
#include "tests/platform/data/data_fixture.h"

namespace sj::test {
namespace {

// Gives each test its own engine and an empty set of in-memory files, to which it adds the
// templates it needs.
class Build : public ::testing::Test {
protected:
    // Checks the scene text, then builds it and returns the root objects in the order the text
    // lists them. The text is handed over directly, so scenes/T.json needs no entry in files;
    // templates the scene names do come from there. Building adds to what the engine already
    // holds, so a second call leaves the first scene's objects in place.
    std::vector<GameObject*> Load(const std::string& scene) {
        const PreparedScene p = PrepareSceneText(files, "scenes/T.json", scene);
        EXPECT_TRUE(p.ok()) << p.ErrorText();
        return p.Build(engine);
    }
    // Fetches a component by its object's path. It goes through GameObject::Find, which skips
    // inactive objects, so those have to be reached through their parent's transform instead.
    template <class T>
    T& On(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    std::shared_ptr<SceneFiles> files = Files();
    Engine engine;
};

// Covers the different spellings a value may have. Mood is given once by name and once by number,
// a reference once as a plain path and once as an object with a component name, and "//" is a note
// that sets no field. A path with a leading slash starts at the scene's roots; others start at the
// object that holds the component, with "." for itself and ".." for its parent.
TEST_F(Build, EveryKindOfValueArrivesInItsField) {
    const auto roots = Load(R"({"objects": [
 {"name": "Player", "tag": "Player", "layer": "Water",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [{"type": "Marker"}]},
 {"name": "Root", "components": [{"type": "Probe", "//": "a note", "count": 1e3, "speed": 2, "flag": true, "label": "hi",
   "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": [1, 0.5, 0], "mood": "Scared",
   "target": "/Player", "spawn": "Spot", "other": "Big", "anyBehaviour": "/Player", "clip": {"asset": "twin"},
   "numbers": [1, 2, 3],
   "levels": [{"name": "L1", "consumeHealth": 0.5,
               "All": [{"kind": 1, "count": 2, "objects": ["/Player", "Spot"], "spawn": "./Spot"}, {}]}]}],
  "children": [{"name": "Spot", "active": false, "layer": 9},
               {"name": "Big", "components": [{"type": "BigProbe", "extra": 4, "count": 7, "enabled": false,
                                               "other": {"object": "..", "component": "Probe"}}]}]}
]})");
    ASSERT_EQ(roots.size(), 2u);
    GameObject& player = *roots[0];
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), Layers::NameToLayer("Water"));
    EXPECT_EQ(player.transform().localPosition(), (Vector3{1, 2, 3}));
    // Compared with a tolerance because the angles pass through a quaternion on their way in and
    // out.
    EXPECT_NEAR(player.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(player.transform().localScale(), (Vector3{2, 2, 2}));

    GameObject& root = *roots[1];
    const Probe& p = *root.GetComponent<Probe>();
    // Written as 1e3: an exponent is fine for a whole-number field as long as the value is whole.
    EXPECT_EQ(p.count, 1000);
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.size, (Vector2{1, 2}));
    EXPECT_EQ(p.offset, (Vector3{1, 2, 3}));
    // Measures the angle between the two rotations, which is robust where comparing components
    // isn't: q and -q are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(p.turn, Quaternion::Euler(0, 90, 0)), 0, 1e-2);
    // The scene gives three numbers, and alpha is filled in as 1.
    EXPECT_EQ(p.tint, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(p.mood, Mood::Scared);
    // Spot is inactive, so GameObject::Find would miss it; the transform's own Find still sees
    // inactive children.
    GameObject* spot = &root.transform().Find("Spot")->gameObject();
    GameObject* big = &root.transform().Find("Big")->gameObject();
    EXPECT_EQ(p.target.get(), &player);
    EXPECT_EQ(p.spawn.get(), &spot->transform());
    EXPECT_EQ(p.other.get(), big->GetComponent<BigProbe>());  // a BigProbe is a Probe
    // The field takes any behaviour, and the Marker is the one Player has.
    EXPECT_EQ(p.anyBehaviour.get(), player.GetComponent<Marker>());
    EXPECT_EQ(p.clip.get(), Assets::Find<Clip>("twin"));  // the clip of that name, not the material
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p.levels.size(), 1u);
    const Level& l = p.levels[0];
    EXPECT_EQ(l.name, "L1");
    EXPECT_EQ(l.consumeHealth, 0.5f);
    ASSERT_EQ(l.All.size(), 2u);
    // Given as the number 1.
    EXPECT_EQ(l.All[0].kind, Mood::Angry);
    EXPECT_EQ(l.All[0].count, 2);
    EXPECT_EQ(l.All[0].objects, (std::vector<Ref<GameObject>>{&player, spot}));
    EXPECT_EQ(l.All[0].spawn.get(), &spot->transform());
    EXPECT_EQ(l.All[1].count, 0);  // a record given as {} keeps its defaults

    EXPECT_FALSE(spot->activeSelf());
    EXPECT_EQ(spot->layer(), 9);
    const BigProbe& b = *big->GetComponent<BigProbe>();
    EXPECT_EQ(b.extra, 4);
    EXPECT_EQ(b.count, 7);  // a field its base registered
    EXPECT_FALSE(b.enabled());
    EXPECT_EQ(b.other.get(), &p);
    EXPECT_EQ(b.awakes, 1);  // awake though disabled
}

TEST_F(Build, ObjectsWakeOnlyOnceTheWholeSceneIsInPlace) {
    // Early comes first in the text and points at an object further down, so the reference can't
    // be filled in while Early itself is being made.
    Load(R"({"objects": [
 {"name": "Early", "components": [{"type": "Probe", "target": "/Late"}]},
 {"name": "Late", "active": false, "components": [{"type": "Probe"}]}]})");
    const Probe& early = On<Probe>("Early");
    EXPECT_EQ(early.awakes, 1);
    // The name was copied during Awake, so this shows what Awake saw, not what the field holds
    // now.
    EXPECT_EQ(early.targetAtAwake, "Late");  // set before Awake, though Late was made after Early
    EXPECT_EQ(GameObject::Find("Late"), nullptr);  // inactive: not found, not awake
}

// Two copies of one template sit side by side, so a reference that leaked from one into the other,
// or back to the template, would show up as the wrong pointer.
TEST_F(Build, CopiesOfATemplateReferToThemselvesAndTakeTheirOverrides) {
    // The path "/villager/Head" starts from the template's own root, by the name it has in the
    // template. It has to keep working in copies that go by another name, such as V1.
    files->Add(FileKind::Template, "villager", R"({"name": "villager", "tag": "Human",
  "components": [{"type": "Probe", "target": "Head", "spawn": "/villager/Head", "other": ".",
                  "onClick": [{"target": ".", "component": "Probe", "operation": "SetCount", "arg": 3}]}],
  "children": [{"name": "Head", "components": [{"type": "Marker", "probe": ".."}]}]})");
    // An override without "object" applies to the root of the copy; with one, the path is taken
    // from that root. Whatever an override doesn't mention keeps the template's value.
    Load(R"({"objects": [
 {"name": "Player"},
 {"template": "villager", "name": "V1", "transform": {"position": [5, 0, 0]}},
 {"template": "villager", "name": "V2", "tag": "Animal",
  "overrides": [{"type": "Probe", "label": "second", "target": "/Player"},
                {"object": "Head", "type": "Marker", "enabled": false}]}]})");
    Probe& v1 = On<Probe>("V1");
    Probe& v2 = On<Probe>("V2");
    GameObject* head1 = GameObject::Find("V1/Head");
    GameObject* head2 = GameObject::Find("V2/Head");
    ASSERT_NE(head1, nullptr);
    ASSERT_NE(head2, nullptr);
    EXPECT_EQ(v1.gameObject().tag(), "Human");
    EXPECT_EQ(v1.transform().position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(v1.target.get(), head1);
    EXPECT_EQ(v1.spawn.get(), &head1->transform());
    EXPECT_EQ(v1.other.get(), &v1);
    EXPECT_EQ(head1->GetComponent<Marker>()->probe.get(), &v1);
    EXPECT_EQ(head2->GetComponent<Marker>()->probe.get(), &v2);
    EXPECT_EQ(v2.gameObject().tag(), "Animal");
    EXPECT_EQ(v2.label, "second");
    EXPECT_EQ(v2.target.get(), GameObject::Find("Player"));  // an override may point out of the copy
    // The target was overridden but spawn wasn't, so it still leads to this copy's own head.
    EXPECT_EQ(v2.spawn.get(), &head2->transform());
    EXPECT_FALSE(head2->GetComponent<Marker>()->enabled());
    EXPECT_TRUE(head1->GetComponent<Marker>()->enabled());
    // The event was bound to "." inside the template. Invoking it on V1 has to reach V1's probe
    // and leave V2's list of calls empty.
    v1.onClick.Invoke();
    EXPECT_EQ(v1.calls, (std::vector<std::string>{"SetCount 3"}));
    EXPECT_TRUE(v2.calls.empty());
}

TEST_F(Build, TemplatesInsideTemplatesAreCopiedWhole) {
    // The template gives its root no name, so the path uses the template's own, "seat". The copies
    // are called Front and Back, yet the path still resolves in both.
    files->Add(FileKind::Template, "seat", R"({"components": [{"type": "Marker", "probe": "/seat/Cushion"}],
  "children": [{"name": "Cushion", "components": [{"type": "Probe"}]}]})");
    // This target reaches into a nested copy: Front is the copy's new name, and Cushion comes from
    // inside the seat template.
    files->Add(FileKind::Template, "boat", R"({"components": [{"type": "Probe", "target": "Front/Cushion"}],
  "children": [{"template": "seat", "name": "Front"}, {"template": "seat", "name": "Back"}]})");
    // A variant: a template that is a copy of another, with its own overrides.
    files->Add(FileKind::Template, "bigboat", R"({"template": "boat", "name": "bigboat",
  "overrides": [{"object": "Front", "type": "Marker", "probe": "/bigboat/Back/Cushion"}]})");
    // Boat and Big use the same seats at different depths of copying: Boat's seats are two
    // templates deep, Big's are three.
    Load(R"({"objects": [{"template": "boat", "name": "Boat"}, {"template": "bigboat", "name": "Big"},
                         {"name": "Dock", "components": [{"type": "Probe", "target": "/Boat/Back/Cushion"}]}]})");
    GameObject* frontCushion = GameObject::Find("Boat/Front/Cushion");
    GameObject* backCushion = GameObject::Find("Boat/Back/Cushion");
    ASSERT_NE(frontCushion, nullptr);
    ASSERT_NE(backCushion, nullptr);
    EXPECT_EQ(On<Probe>("Boat").target.get(), frontCushion);
    // Back's marker leads to the cushion in its own seat, not to the one in Front.
    EXPECT_EQ(On<Marker>("Boat/Back").probe.get(), backCushion->GetComponent<Probe>());
    EXPECT_EQ(On<Probe>("Dock").target.get(), backCushion);  // a scene path passes through copies
    // The variant's override names /bigboat, which in this copy is the object called Big.
    EXPECT_EQ(On<Marker>("Big/Front").probe.get(), &On<Probe>("Big/Back/Cushion"));
    // Back wasn't overridden, so it keeps its own cushion, and both markers of Big now share one
    // probe.
    EXPECT_EQ(On<Marker>("Big/Back").probe.get(), &On<Probe>("Big/Back/Cushion"));
}

// The calls run in the order they are listed. An operation with its own "arg" uses that and
// ignores what Invoke passes; the last one has none, so it receives the 0.25. "Probe" and
// "BigProbe" both find the same component on Menu, since a BigProbe is a Probe too.
TEST_F(Build, BoundEventsCallTheirTargetsWithTheirArguments) {
    Load(R"({"objects": [
 {"name": "Button", "components": [{"type": "Probe", "onClick": [
   {"target": "/Menu", "component": "Probe", "operation": "Hit"},
   {"target": "/Menu", "component": "Probe", "operation": "SetCount", "arg": 4},
   {"target": "/Menu", "component": "BigProbe", "operation": "SetSpeed", "arg": 2},
   {"target": "/Menu", "component": "Probe", "operation": "SetFlag", "arg": true},
   {"target": "/Menu", "component": "Probe", "operation": "SetLabel", "arg": "go"},
   {"target": "/Menu", "component": "Probe", "operation": "SetSpeed"}]}]},
 {"name": "Menu", "components": [{"type": "BigProbe"}]}]})");
    On<Probe>("Button").onClick.Invoke(Arg{0.25f});  // what a slider passes
    // std::to_string prints floats with six decimals, hence 2.000000.
    EXPECT_EQ(On<BigProbe>("Menu").calls, (std::vector<std::string>{"Hit", "SetCount 4", "SetSpeed 2.000000", "SetFlag true",
                                                                      "SetLabel go", "SetSpeed 0.250000"}));
}

TEST_F(Build, BoundCallsPassObjectsComponentsAndAssetsAndEachCopyPassesItsOwn) {
    // The argument "Panel" is a path inside the template, so each copy has to pass its own panel.
    files->Add(FileKind::Template, "dialog", R"({"components": [{"type": "Probe", "onClick": [
   {"target": ".", "component": "Probe", "operation": "Close", "arg": "Panel"}]}],
  "children": [{"name": "Panel"}]})");
    // The kind of argument follows from the operation's parameter: the same sort of path gives an
    // object to Close and a Probe to Follow. A null is a valid argument here and arrives as an
    // empty reference.
    Load(R"({"objects": [
 {"name": "Button", "components": [{"type": "Probe", "onClick": [
   {"target": "/Menu", "component": "Probe", "operation": "Close", "arg": {"object": "/Canvas/Daily"}},
   {"target": "/Menu", "component": "Probe", "operation": "Follow", "arg": "/Menu"},
   {"target": "/Menu", "component": "Probe", "operation": "Wear", "arg": {"asset": "sea"}},
   {"target": "/Menu", "component": "Probe", "operation": "Close", "arg": null}]}]},
 {"name": "Menu", "components": [{"type": "Probe"}]},
 {"name": "Canvas", "children": [{"name": "Daily"}]},
 {"template": "dialog", "name": "D1"}, {"template": "dialog", "name": "D2"},
 {"name": "Spawner", "components": [{"type": "Probe", "prefab": {"template": "dialog"}}]}]})");
    On<Probe>("Button").onClick.Invoke();
    EXPECT_EQ(On<Probe>("Menu").calls, (std::vector<std::string>{"Close Daily", "Follow Menu", "Wear material", "Close null"}));
    // Reads the bound argument without making the call. It throws if there is no first call or if
    // the argument isn't a reference, which fails the test.
    const auto panelOf = [](const Probe& p) { return std::get<RefBase>(p.onClick.calls.at(0).arg).object(); };
    EXPECT_EQ(panelOf(On<Probe>("D1")), GameObject::Find("D1/Panel"));
    EXPECT_EQ(panelOf(On<Probe>("D2")), GameObject::Find("D2/Panel"));
    // This copy is made from the engine's template at run time rather than from scene text, and
    // its bound argument must move to the new panel all the same.
    GameObject& made = Instantiate(*On<Probe>("Spawner").prefab);
    EXPECT_EQ(panelOf(*made.GetComponent<Probe>()), &made.transform().GetChild(0)->gameObject());
}

// A field given as {"template": ...} refers to a template object held by the engine, not to a copy
// placed in the scene.
TEST_F(Build, TemplateFieldsBecomeEngineTemplatesMadeOncePerEngine) {
    files->Add(FileKind::Template, "boat", R"({"components": [{"type": "Marker"}]})");
    files->Add(FileKind::Template, "villager", R"({"components": [{"type": "Probe", "target": "Head", "prefab": {"template": "boat"}}],
  "children": [{"name": "Head"}]})");
    const std::string scene = R"({"objects": [{"name": "Spawner", "components": [
  {"type": "Probe", "prefab": {"template": "villager"}, "other": {"template": "villager"}}]}]})";
    Load(scene);
    const Probe& spawner = On<Probe>("Spawner");
    GameObject* prefab = spawner.prefab.get();
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->IsTemplate());
    // A component field given a template gets the matching component on that same template object,
    // not a second one.
    EXPECT_EQ(spawner.other.get(), prefab->GetComponent<Probe>());
    EXPECT_EQ(TemplateStore::Of(engine).Find("villager"), prefab);

    GameObject& copy = Instantiate(*prefab);
    const Probe& p = *copy.GetComponent<Probe>();
    EXPECT_EQ(p.target.get(), &copy.transform().Find("Head")->gameObject());  // inside the copy
    // References inside the template are moved over to the copy, but one that leads to another
    // template stays as it is: the copy shares the boat template.
    EXPECT_EQ(p.prefab.get(), TemplateStore::Of(engine).Find("boat"));
    EXPECT_EQ(p.awakes, 1);

    Load(scene);  // a second load (as after a scene switch) reuses the same templates
    // The first load's Spawner, the villager copy, its Head and the second Spawner make 4. The
    // template objects carry the same tag but aren't counted.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 4u);
    for (Probe* s : FindObjectsOfType<Probe>()) {
        // Skips the villager copy, whose own prefab is the boat.
        if (s->gameObject().name() == "Spawner") {
            EXPECT_EQ(s->prefab.get(), prefab);
        }
    }
}

// The bad scene is found out before the current one is touched, so a player would stay where they
// were with the reason in the log.
TEST_F(Build, TheBuildListLoadsScenesByNameAndKeepsTheCurrentOneWhenANewOneIsBad) {
    files->Add(FileKind::Scene, "Privacy", R"({"objects": [{"name": "Consent", "components": [{"type": "Probe"}]}]})");
    files->Add(FileKind::Scene, "MainMenu", R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "count": "x"}]}]})");
    engine.SetBuildList({SceneEntryFor(files, "Privacy"), SceneEntryFor(files, "MainMenu")});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_EQ(On<Probe>("Consent").awakes, 1);
    LogCapture log;
    SceneManager::LoadScene("MainMenu");
    // Runs one frame so that the requested switch has been attempted before the checks look.
    engine.Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Privacy");
    EXPECT_NE(GameObject::Find("Consent"), nullptr);
    // Column 73 is where the value "x" starts, not its key.
    EXPECT_TRUE(log.Contains("Scene \"MainMenu\" couldn't be loaded: \n"
                             "scenes/MainMenu.json:1:73: /Menu: Probe.count: expected a whole number, got text"))
        << ::testing::PrintToString(log.Lines());
}

// Loading a scene again uses what the last clean load prepared, but only while every file it
// read reads the same and no asset came or went: any change is read and checked again.
TEST_F(Build, ASceneLoadedAgainIsCheckedAgainWhenAFileOrTheAssetsChanged) {
    const std::filesystem::path dir = std::filesystem::path(SWAMPJAW_BINARY_DIR) / "data_tests_reload_assets";
    // An earlier run that stopped halfway may have left files behind, and those would change what
    // the first load reads.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "templates");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next load reads it.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    // One-digit counts give texts of equal length, so a comparison by file size can't notice the
    // change.
    auto crate = [](int count) {
        return R"({"name": "crate", "components": [{"type": "Probe", "count": )" + std::to_string(count) + "}]}";
    };
    const std::string scene = R"({"objects": [{"template": "crate", "name": "Box"}, {"name": "Other"}]})";
    write("templates/crate.json", crate(1));
    write("scenes/Yard.json", scene);
    // Reads from disk, and hides the fixture's in-memory files for the rest of this test.
    const auto files = SceneFiles::Directory(dir.string());
    engine.SetBuildList({SceneEntryFor(files, "Yard")});
    // Looks Box up afresh at each call, since every load makes a new object.
    auto count = [&] { return On<Probe>("Box").count; };

    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_EQ(count(), 1);
    // Prepared separately from the engine's loads, to ask directly whether its files still read
    // the same.
    const PreparedScene prepared = PrepareScene(files, "Yard");
    EXPECT_TRUE(prepared.Unchanged(*files));
    ASSERT_TRUE(engine.LoadSceneNow(0));  // from what was kept
    EXPECT_EQ(count(), 1);

    write("templates/crate.json", crate(2));  // same size: only the text tells
    EXPECT_FALSE(prepared.Unchanged(*files));
    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_EQ(count(), 2);

    // An error that appears after a clean load is reported as a first load reports it.
    write("scenes/Yard.json", R"({"objects": [{"template": "crate", "name": "Box"}, {"name": 5}]})");
    {
        // The inner block ends the capture before the next load.
        LogCapture log;
        EXPECT_FALSE(engine.LoadSceneNow(0));
        EXPECT_TRUE(log.Contains((dir / "scenes/Yard.json").string() + ":1:61: name: expected text, got a number (5)"))
            << ::testing::PrintToString(log.Lines());
    }
    write("scenes/Yard.json", scene);
    ASSERT_TRUE(engine.LoadSceneNow(0));
    EXPECT_NE(GameObject::Find("Other"), nullptr);

    // A template file that goes, and an asset registry that changed.
    const PreparedScene again = PrepareScene(files, "Yard");
    ASSERT_TRUE(again.ok()) << again.ErrorText();
    EXPECT_TRUE(again.Unchanged(*files));
    // The scene names no asset at all, yet the addition still counts: the registry is compared as
    // a whole, not by what the scene uses.
    Assets::Add<Clip>("reload test clip", std::make_unique<Clip>());
    EXPECT_FALSE(again.Unchanged(*files));
    // Preparing again takes in the registry as it now is, so the result counts as unchanged once
    // more.
    EXPECT_TRUE(PrepareScene(files, "Yard").Unchanged(*files));
    std::filesystem::remove(dir / "templates/crate.json");
    {
        LogCapture log;
        EXPECT_FALSE(engine.LoadSceneNow(0));
        // Column 27 is where the name "crate" starts in the scene. The error points at the use of
        // the template, since the file it would describe is gone.
        EXPECT_TRUE(log.Contains(":1:27: /Box: template: no template named \"crate\"")) << ::testing::PrintToString(log.Lines());
    }
    EXPECT_FALSE(PrepareSceneText(files, "scenes/Yard.json", scene).Unchanged(*files));  // a text in hand
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sj::test
