// Every kind of bad scene data gives an error that names the file, line, column, object and
// field; nothing is built from a scene with errors.
#include <gmock/gmock.h>

#include "platform/core/log.h"
#include "tests/platform/data/data_fixture.h"

namespace sj::test {
namespace {

// Line 3 holds the component under test; /Root has children Kid (with a Marker), Twin and Twin.
std::string SceneWith(const std::string& component) {
    return "{\"objects\": [{\"name\": \"Root\", \"children\": [{\"name\": \"Kid\", \"components\": [{\"type\": \"Marker\"}]}, "
           "{\"name\": \"Twin\"}, {\"name\": \"Twin\"}],\n"
           "\"components\": [\n" +
           component + "\n]}]}";
}

// The root has a Probe and only its child Head has a Marker, which lets one template serve both as
// a valid Probe reference and as a copy whose root lacks a Marker. Head's "/villager" is a path
// from the template's own root, not from the scene's. The table of cases copies this map while it
// is being initialised, so the map has to stay defined above it: objects like these are
// initialised in the order they stand in the file.
const std::map<std::string, std::string> kVillager = {
    {"villager", R"({"name": "villager", "components": [{"type": "Probe"}],
 "children": [{"name": "Head", "components": [{"type": "Marker", "probe": "/villager"}]}]})"}};

// One row of the table: a scene that must fail, the templates it may use, and one error line it
// must give. Rows are filled in by position, so a new field belongs at the end with a default
// value, or the existing rows would no longer match.
struct Bad {
    // Becomes the last part of the test's name as well as its printed form, so it must be unique
    // in the table and made of letters, digits and underscores only, which GoogleTest requires.
    const char* name;
    std::string scene;
    std::string error;  // one of the lines printed, exactly
    // Maps a template's name to its JSON text: the key "box" shows up in errors as
    // templates/box.json. The default lets a row that needs no template end after its error.
    std::map<std::string, std::string> templates = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Bad.
// Without it a failing case would be shown as the raw bytes of the struct instead of by its name.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

// Adds nothing to the base class; it exists to hand each test run its row through GetParam and to
// give the suite its name.
class BadSceneData : public ::testing::TestWithParam<Bad> {};

// Prepares the row's scene under the fixed path scenes/T.json, turns each error into its printed
// line and looks for the expected one among them. The whole line is compared, so a change in
// wording, position, object path or suggestion fails the case.
TEST_P(BadSceneData, IsReportedWithFileLineColumnObjectAndField) {
    const Bad& b = GetParam();
    const PreparedScene p = PrepareSceneText(Files(b.templates), "scenes/T.json", b.scene);
    std::vector<std::string> lines;
    for (const LoadError& e : p.errors()) lines.push_back(e.ToString());
    // Contains is used because a scene may rightly give further errors. RequiredReferenceNull, for
    // one, sets Guard's panel to null but also leaves out its probe, which
    // RequiredComponentReferenceNotGiven shows to be an error of its own. On failure the full
    // error text is printed, which is the quickest way to see what a changed message now says.
    EXPECT_THAT(lines, ::testing::Contains(b.error)) << p.ErrorText();
    EXPECT_FALSE(p.ok());
}

// The position tells what is at fault. A bad value is reported where the value starts, an unknown
// key at the key, and something left out at the opening brace of the object that lacks it. In
// RequiredInARecordInAList the second gate's brace is at column 55, so its missing door gives
// 3:55, while the null door of RequiredInARecordNull is reported at the null itself. Text that is
// not valid JSON gives a position but no object path. Errors within a template carry the
// template's file and paths that start at its root.
const Bad kCases[] = {
    // values of the wrong kind, or out of range
    {"TextForFloat", SceneWith(R"({"type": "Probe", "speed": "fast"})"),
     "scenes/T.json:3:28: /Root: Probe.speed: expected a number, got text"},
    {"FractionForInt", SceneWith(R"({"type": "Probe", "count": 2.5})"),
     "scenes/T.json:3:28: /Root: Probe.count: expected a whole number, got a number (2.5)"},
    {"IntOutOfRange", SceneWith(R"({"type": "Probe", "count": 3000000000})"),
     "scenes/T.json:3:28: /Root: Probe.count: 3000000000 is out of range for an int"},
    {"FloatOutOfRange", SceneWith(R"({"type": "Probe", "speed": 1e39})"),
     "scenes/T.json:3:28: /Root: Probe.speed: 1e39 is out of range for a float"},
    {"NumberForBool", SceneWith(R"({"type": "Probe", "flag": 1})"),
     "scenes/T.json:3:27: /Root: Probe.flag: expected true or false, got a number (1)"},
    {"NullForText", SceneWith(R"({"type": "Probe", "label": null})"),
     "scenes/T.json:3:28: /Root: Probe.label: expected text, got null"},
    {"ShortVector", SceneWith(R"({"type": "Probe", "offset": [1, 2]})"),
     "scenes/T.json:3:29: /Root: Probe.offset: expected [x, y, z], got a list of 2"},
    {"TextInColour", SceneWith(R"({"type": "Probe", "tint": [1, "red", 0]})"),
     "scenes/T.json:3:31: /Root: Probe.tint: expected numbers in [r, g, b] or [r, g, b, a], got text"},
    {"UnknownEnumName", SceneWith(R"({"type": "Probe", "mood": "Happy"})"),
     "scenes/T.json:3:27: /Root: Probe.mood: \"Happy\" is not a value of Mood (Calm, Angry, Scared)"},
    {"UndeclaredEnumNumber", SceneWith(R"({"type": "Probe", "mood": 3})"),
     "scenes/T.json:3:27: /Root: Probe.mood: 3 is not a value of Mood (Calm, Angry, Scared)"},
    {"FractionInAList", SceneWith(R"({"type": "Probe", "numbers": [1, 2, 3.5]})"),
     "scenes/T.json:3:37: /Root: Probe.numbers[2]: expected a whole number, got a number (3.5)"},
    {"DeepInARecord", SceneWith(R"({"type": "Probe", "levels": [{"All": [{"count": 1}, {"kind": "Angri"}]}]})"),
     "scenes/T.json:3:62: /Root: Probe.levels[0].All[1].kind: \"Angri\" is not a value of Mood (Calm, Angry, Scared) "
     "(did you mean \"Angry\"?)"},
    {"UnknownRecordField", SceneWith(R"({"type": "Probe", "levels": [{"nam": "x"}]})"),
     "scenes/T.json:3:31: /Root: Probe.levels[0]: Level has no field \"nam\" (did you mean \"name\"?)"},

    // unknown components and fields
    {"UnknownField", SceneWith(R"({"type": "Probe", "sped": 1})"),
     "scenes/T.json:3:19: /Root: Probe has no field \"sped\" (did you mean \"speed\"?)"},
    {"UnknownComponent", SceneWith(R"({"type": "Prob"})"),
     "scenes/T.json:3:10: /Root: type: unknown component type \"Prob\" (did you mean \"Probe\"?)"},
    {"ComponentWithoutType", SceneWith(R"({"speed": 5})"), "scenes/T.json:3:1: /Root: a component needs a \"type\""},
    {"TypeNotText", SceneWith(R"({"type": 5})"),
     "scenes/T.json:3:10: /Root: type: expected a component type's name, got a number (5)"},
    {"TransformAsComponent", SceneWith(R"({"type": "Transform"})"),
     "scenes/T.json:3:10: /Root: type: every object has its Transform; set it with the object's \"transform\""},
    {"EnabledOnAPlainComponent", SceneWith(R"({"type": "Plain", "enabled": false})"),
     "scenes/T.json:3:30: /Root: Plain.enabled: Plain is not a behaviour: it has no enabled flag"},

    // references
    {"AbsolutePathToNothing", SceneWith(R"({"type": "Probe", "target": "/Nope"})"),
     "scenes/T.json:3:29: /Root: Probe.target: reference to nothing: the scene has no root object named \"Nope\""},
    {"RelativePathToNothing", SceneWith(R"({"type": "Probe", "target": "Kid/Nope"})"),
     "scenes/T.json:3:29: /Root: Probe.target: reference to nothing: /Root/Kid has no child named \"Nope\""},
    {"PathAboveTheTop", SceneWith(R"({"type": "Probe", "target": "../Other"})"),
     "scenes/T.json:3:29: /Root: Probe.target: path \"../Other\" goes above the top of the scene"},
    {"EmptyNameInPath", SceneWith(R"({"type": "Probe", "target": "Kid//Nope"})"),
     "scenes/T.json:3:29: /Root: Probe.target: path \"Kid//Nope\" has an empty name in it"},
    {"AmbiguousPath", SceneWith(R"({"type": "Probe", "target": "Twin"})"),
     "scenes/T.json:3:29: /Root: Probe.target: ambiguous path: /Root has 2 children named \"Twin\""},
    {"ObjectWithoutTheComponent", SceneWith(R"({"type": "Probe", "other": "Kid"})"),
     "scenes/T.json:3:28: /Root: Probe.other: /Root/Kid has no Probe"},
    {"NamedComponentOfTheWrongType", SceneWith(R"({"type": "Probe", "other": {"object": "Kid", "component": "Marker"}})"),
     "scenes/T.json:3:59: /Root: Probe.other: a Marker is not a Probe"},
    {"ComponentForAnObjectField", SceneWith(R"({"type": "Probe", "target": {"object": "Kid", "component": "Marker"}})"),
     "scenes/T.json:3:60: /Root: Probe.target: \"component\" is for fields that hold a component; this one holds an object"},
    {"TwoKindsOfReference", SceneWith(R"({"type": "Probe", "other": {"object": "Kid", "template": "x"}})"),
     "scenes/T.json:3:28: /Root: Probe.other: a reference names one of \"object\", \"template\" or \"asset\"; expected a path "
     "to an object with a Probe, {\"object\": path, \"component\": type}, {\"template\": name} or null"},
    {"UnknownTemplate", SceneWith(R"({"type": "Probe", "prefab": {"template": "ghost"}})"),
     "scenes/T.json:3:42: /Root: Probe.prefab: no template named \"ghost\" (templates/ghost.json)"},
    {"TemplateNameThatIsAPath", SceneWith(R"({"type": "Probe", "prefab": {"template": "../x"}})"),
     "scenes/T.json:3:42: /Root: Probe.prefab: expected a template's name (letters, digits, space, '_' and '-'), got \"../x\""},
    {"TemplateWithoutTheComponent", SceneWith(R"({"type": "Probe", "other": {"template": "villager", "component": "Marker"}})"),
     "scenes/T.json:3:66: /Root: Probe.other: a Marker is not a Probe", kVillager},
    {"UnknownAsset", SceneWith(R"({"type": "Probe", "clip": {"asset": "roar"}})"),
     "scenes/T.json:3:37: /Root: Probe.clip: no Clip asset named \"roar\""},
    {"AssetOfAnotherType", SceneWith(R"({"type": "Probe", "clip": {"asset": "sea"}})"),
     "scenes/T.json:3:37: /Root: Probe.clip: no Clip asset named \"sea\" (there is one of another type)"},
    {"AssetAsAPath", SceneWith(R"({"type": "Probe", "clip": "bite"})"),
     "scenes/T.json:3:27: /Root: Probe.clip: expected {\"asset\": name} or null, got text"},

    // required references
    {"RequiredReferenceNotGiven", SceneWith(R"({"type": "Guard", "probe": {"template": "villager"}})"),
     "scenes/T.json:3:1: /Root: Guard.panel: a required GameObject reference is not given", kVillager},
    {"RequiredReferenceNull", SceneWith(R"({"type": "Guard", "panel": null})"),
     "scenes/T.json:3:28: /Root: Guard.panel: a required GameObject reference cannot be null"},
    {"RequiredComponentReferenceNotGiven", SceneWith(R"({"type": "Guard", "panel": "Kid"})"),
     "scenes/T.json:3:1: /Root: Guard.probe: a required Probe reference is not given"},
    {"RequiredInARecordInAList", SceneWith(R"({"type": "Guard", "gates": [{"id": 1, "door": "Kid"}, {"id": 2}]})"),
     "scenes/T.json:3:55: /Root: Guard.gates[1].door: a required GameObject reference is not given"},
    {"RequiredInARecordNull", SceneWith(R"({"type": "Guard", "gates": [{"door": null}]})"),
     "scenes/T.json:3:38: /Root: Guard.gates[0].door: a required GameObject reference cannot be null"},

    // button and slider bindings
    {"CallTargetMissing", SceneWith(R"({"type": "Probe", "onClick": [{"target": "Gone", "component": "Probe", "operation": "Hit"}]})"),
     "scenes/T.json:3:42: /Root: Probe.onClick[0].target: reference to nothing: /Root has no child named \"Gone\""},
    {"CallTargetWithoutTheComponent",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": "Kid", "component": "Probe", "operation": "Hit"}]})"),
     "scenes/T.json:3:62: /Root: Probe.onClick[0].component: /Root/Kid has no Probe"},
    {"CallOfAnUnknownOperation",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "hit"}]})"),
     "scenes/T.json:3:82: /Root: Probe.onClick[0].operation: Probe has no operation \"hit\" (did you mean \"Hit\"?)"},
    {"CallWithTextForAnInt",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "SetCount", "arg": "five"}]})"),
     "scenes/T.json:3:101: /Root: Probe.onClick[0].arg: Probe.SetCount takes int, got text"},
    {"CallWithAFractionForAnInt",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "SetCount", "arg": 2.5}]})"),
     "scenes/T.json:3:101: /Root: Probe.onClick[0].arg: Probe.SetCount takes int, got a number (2.5)"},
    {"CallWithAnArgumentItDoesNotTake",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Hit", "arg": 1}]})"),
     "scenes/T.json:3:96: /Root: Probe.onClick[0].arg: Probe.Hit takes no argument"},
    {"CallWithoutTheArgumentItNeeds",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "SetCount"}]})"),
     "scenes/T.json:3:31: /Root: Probe.onClick[0]: Probe.SetCount takes int: give it an \"arg\""},
    {"CallOfAPlainComponent",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Plain", "operation": "Hit"}]})"),
     "scenes/T.json:3:60: /Root: Probe.onClick[0].component: Plain is not a behaviour, so it has no operations to call"},
    {"CallWithoutOperation", SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe"}]})"),
     "scenes/T.json:3:31: /Root: Probe.onClick[0]: a call needs \"operation\""},
    {"CallWithAnObjectPathToNothing",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Close", "arg": "/Daily"}]})"),
     "scenes/T.json:3:98: /Root: Probe.onClick[0].arg: reference to nothing: the scene has no root object named \"Daily\""},
    {"CallWithAnObjectWithoutTheComponent",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Follow", "arg": {"object": "Kid"}}]})"),
     "scenes/T.json:3:110: /Root: Probe.onClick[0].arg: /Root/Kid has no Probe"},
    {"CallWithAnUnknownAsset",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Wear", "arg": {"asset": "Sky Night"}}]})"),
     "scenes/T.json:3:107: /Root: Probe.onClick[0].arg: no Material asset named \"Sky Night\""},
    {"CallWithANumberForAnObject",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Close", "arg": 3}]})"),
     "scenes/T.json:3:98: /Root: Probe.onClick[0].arg: expected a path to an object, {\"template\": name} or null, got a number (3)"},
    {"CallWithoutItsObject",
     SceneWith(R"({"type": "Probe", "onClick": [{"target": ".", "component": "Probe", "operation": "Close"}]})"),
     "scenes/T.json:3:31: /Root: Probe.onClick[0]: Probe.Close takes a GameObject: give it an \"arg\""},
    {"EventNotAList", SceneWith(R"({"type": "Probe", "onClick": {"target": "."}})"),
     "scenes/T.json:3:30: /Root: Probe.onClick: expected a list of calls [{\"target\": path, \"component\": type, "
     "\"operation\": name}], got an object"},

    // the file and its objects
    {"MalformedJson", SceneWith(R"({"type": "Probe" "speed": 1})"), "scenes/T.json:3:18: expected ',' or '}', found '\"'"},
    {"NotASceneObject", "[]", "scenes/T.json:1:1: a scene file holds an object: {\"objects\": [...]}, not a list"},
    {"NoObjects", "{\"object\": []}", "scenes/T.json:1:2: unknown key \"object\" in a scene file (did you mean \"objects\"?)"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "compnents": []}]})",
     "scenes/T.json:1:28: /A: unknown key \"compnents\" in an object (did you mean \"components\"?)"},
    {"ObjectWithoutName", R"({"objects": [{"tag": "Player"}]})", "scenes/T.json:1:14: an object needs a \"name\""},
    {"NameWithASlash", R"({"objects": [{"name": "A/B"}]})",
     "scenes/T.json:1:23: name: a name must not be empty, \".\" or \"..\", nor contain '/'"},
    {"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Wter"}]})",
     "scenes/T.json:1:37: /A: layer: unknown layer \"Wter\" (did you mean \"Water\"?)"},
    {"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 40}]})",
     "scenes/T.json:1:37: /A: layer: expected a layer's name or a number from 0 to 31, got a number (40)"},
    {"ActiveNotABool", R"({"objects": [{"name": "A", "active": "yes"}]})",
     "scenes/T.json:1:38: /A: active: expected true or false, got text"},
    {"ShortPosition", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
     "scenes/T.json:1:54: /A: transform.position: expected [x, y, z], got a list"},
    {"ChildrenNotAList", R"({"objects": [{"name": "A", "children": {}}]})",
     "scenes/T.json:1:40: /A: children: expected a list of objects, got an object"},

    // templates and their copies
    {"MissingTemplate", R"({"objects": [{"template": "ghost"}]})",
     "scenes/T.json:1:27: /ghost: template: no template named \"ghost\" (templates/ghost.json)"},
    {"ErrorInsideATemplateIsReportedInItsFile", R"({"objects": [{"template": "box"}, {"template": "box", "name": "Box 2"}]})",
     "templates/box.json:1:73: /box/Lid: Probe.count: expected a whole number, got text",
     {{"box", R"({"children": [{"name": "Lid", "components": [{"type": "Probe", "count": "x"}]}]})"}}},
    {"TemplatePathsStayInsideTheCopy",
     R"({"objects": [{"name": "Root"}, {"template": "box"}]})",
     "templates/box.json:1:45: /box: Probe.target: reference to nothing: the template's root is named \"box\", not \"Root\"",
     {{"box", R"({"components": [{"type": "Probe", "target": "/Root"}]})"}}},
    {"TemplateCycle", R"({"objects": [{"template": "a"}]})", "templates/a.json:1:41: template: template cycle: a -> b -> a",
     {{"a", R"({"name": "A", "children": [{"template": "b"}]})"}, {"b", R"({"children": [{"template": "a"}]})"}}},
    {"TemplateThatCopiesItself", R"({"objects": [{"template": "a"}]})", "templates/a.json:1:28: template: template cycle: a -> a",
     {{"a", R"({"children": [{"template": "a"}]})"}}},
    {"MalformedTemplate", R"({"objects": [{"template": "a"}]})", "templates/a.json:1:9: expected ':' after the key, found '}'",
     {{"a", R"({"name" })"}}},
    {"UnknownKeyOnACopy", R"({"objects": [{"template": "villager", "children": []}]})",
     "scenes/T.json:1:39: /villager: unknown key \"children\" in a template copy", kVillager},
    {"OverrideOfAMissingComponent", R"({"objects": [{"template": "villager", "name": "V", "overrides": [{"type": "Marker"}]}]})",
     "scenes/T.json:1:75: /V: type: the copy's object has no Marker", kVillager},
    {"OverrideOfAnObjectNotInTheCopy",
     R"({"objects": [{"template": "villager", "name": "V", "overrides": [{"object": "Nose", "type": "Probe"}]}]})",
     "scenes/T.json:1:77: /V: object: reference to nothing: /V has no child named \"Nose\"", kVillager},
    {"OverrideWithAWrongValue",
     R"({"objects": [{"template": "villager", "name": "V", "overrides": [{"object": "Head", "type": "Marker", "probe": 4}]}]})",
     "scenes/T.json:1:112: /V/Head: Marker.probe: expected a path to an object with a Probe, {\"object\": path, "
     "\"component\": type}, {\"template\": name} or null, got a number (4)",
     kVillager},
};

// The lambda replaces GoogleTest's default numbering, so a case can be picked by name with a
// filter and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneData, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks that preparation goes on after an error: a bad layer does not hide the bad fields of the
// same object, and the unknown component in B does not keep the Probe after it from being checked.
// Then it tries to build the scene all the same.
TEST(SceneErrors, AreAllCollectedInFileOrderAndNothingIsBuilt) {
    // The line breaks and the two-space indents inside this raw string count towards the expected
    // positions: the layer's value on the second line starts at column 26, the indent included.
    // Reformatting the text means working out the columns again.
    const std::string scene = R"({"objects": [
  {"name": "A", "layer": "Nowhere", "components": [{"type": "Probe", "count": "many", "speed": true}]},
  {"name": "B", "components": [{"type": "Nope"}, {"type": "Probe", "target": "/C"}]}
]})";
    const PreparedScene p = PrepareSceneText(Files(), "scenes/T.json", scene);
    std::vector<std::string> lines;
    for (const LoadError& e : p.errors()) lines.push_back(e.ToString());
    // ElementsAre fixes the number and the order of the errors, unlike the Contains of the table.
    // The unresolved reference to /C comes last because of its place in the file, at column 78
    // after the unknown type at column 41.
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           "scenes/T.json:2:26: /A: layer: unknown layer \"Nowhere\"",
                           "scenes/T.json:2:79: /A: Probe.count: expected a whole number, got text",
                           "scenes/T.json:2:96: /A: Probe.speed: expected a number, got true",
                           "scenes/T.json:3:41: /B: type: unknown component type \"Nope\"",
                           "scenes/T.json:3:78: /B: Probe.target: reference to nothing: the scene has no root object named \"C\""));
    Engine engine;
    LogCapture log;
    // Drops what has been captured so far, so that the message looked for at the end can only come
    // from the Build call.
    log.Clear();
    // Build may be called on a scene with errors: it returns an empty result and logs the reason.
    // The next check looks at the engine itself, since an empty result alone would not show that
    // no object was left behind in it.
    EXPECT_TRUE(p.Build(engine).empty());
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_TRUE(log.Contains("A scene with errors is not built"));
}

// The scene holds five copies of box: two in each of the two crates and one placed directly. They
// share one faulty line of template text, so one error is expected, not five.
TEST(SceneErrors, AProblemInATemplateIsReportedOnceHoweverManyCopiesThereAre) {
    const auto files = Files({{"box", R"({"components": [{"type": "Probe", "count": "x"}]})"},
                              {"crate", R"({"children": [{"template": "box"}, {"template": "box"}]})"}});
    const PreparedScene p = PrepareSceneText(files, "scenes/T.json",
                                             R"({"objects": [{"template": "crate"}, {"template": "box"}, {"template": "crate"}]})");
    // ASSERT rather than EXPECT, because the next line reads the first error, which must not
    // happen when the list is empty.
    ASSERT_EQ(p.errors().size(), 1u) << p.ErrorText();
    // The path is /box, the template's own root, and not /crate/box, since the error belongs to
    // the template and not to one of its copies.
    EXPECT_EQ(p.errors()[0].ToString(), "templates/box.json:1:44: /box: Probe.count: expected a whole number, got text");
}

// Covers the three ways a template's required reference can go wrong or be put right: missing in
// the template, supplied by a copy's override, and cleared by an override.
TEST(SceneErrors, ARequiredReferenceATemplateLacksIsReportedOnceInItsFileAndOverridesMayNotClearOne) {
    // "post" sets its probe but not its panel; "gate" sets both.
    const auto files = Files({{"post", R"({"components": [{"type": "Probe"}, {"type": "Guard", "probe": "/post"}]})"},
                              {"gate", R"({"components": [{"type": "Probe"}, {"type": "Guard", "probe": ".", "panel": "."}]})"}});
    // Post 2 supplies the missing panel with "/gate", which is looked up in the scene and finds
    // the copy on the next line; that copy has no name of its own and so takes the template's.
    // Gate 2 sets a panel that was fine to null, which is the scene's own mistake. Spawner does
    // not copy post but only refers to it as a template.
    const PreparedScene p = PrepareSceneText(files, "scenes/T.json", R"({"objects": [
  {"template": "post"}, {"template": "post", "name": "Post 2", "overrides": [{"type": "Guard", "panel": "/gate"}]},
  {"template": "gate"}, {"template": "gate", "name": "Gate 2", "overrides": [{"type": "Guard", "panel": null}]},
  {"name": "Spawner", "components": [{"type": "Probe", "prefab": {"template": "post"}}]}]})");
    std::vector<std::string> lines;
    for (const LoadError& e : p.errors()) lines.push_back(e.ToString());
    // The null is reported in the scene, where it is written. The missing panel is reported in
    // post.json at column 36, where the Guard component opens, and just once although post is used
    // three times. The scene's error comes first although post is used on an earlier line than the
    // null.
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           "scenes/T.json:3:105: /Gate 2: Guard.panel: a required GameObject reference cannot be null",
                           "templates/post.json:1:36: /post: Guard.panel: a required GameObject reference is not given"));
}

// Tests two separate limits: how deep templates may nest, and how many objects a scene may hold
// after its copies are made.
TEST(SceneErrors, CopiesNestedTooDeepOrTooManyAreRefused) {
    std::map<std::string, std::string> chain;
    // Makes t0 to t16, each with one child that copies the next template, so the last one made,
    // t16, asks for t17.
    for (int i = 0; i < 17; ++i)
        chain["t" + std::to_string(i)] = R"({"children": [{"template": "t)" + std::to_string(i + 1) + R"("}]})";
    // Ends the chain with an empty template. Without it the chain would end in a missing template,
    // which is an error of another kind, and the t2 scene below could not succeed.
    chain["t17"] = "{}";
    const PreparedScene deep = PrepareSceneText(Files(chain), "scenes/T.json", R"({"objects": [{"template": "t0"}]})");
    // From t0 the chain is 18 templates long, t0 to t17, and so over the limit of 16. The error
    // points at the copy in the scene that starts the chain, not at the template where the limit
    // is passed.
    EXPECT_THAT(deep.ErrorText(), ::testing::HasSubstr("scenes/T.json:1:27: template: templates nested deeper than 16 levels, "
                                                       "starting with \"t0\""));
    // Starting at t2 leaves t2 to t17, exactly 16 levels, which shows that the limit itself is
    // still allowed.
    EXPECT_TRUE(PrepareSceneText(Files(chain), "scenes/T.json", R"({"objects": [{"template": "t2"}]})").ok());

    // A row is its root plus 500 children, 501 objects in all. The children all have the same
    // name, which is accepted as long as no path has to choose between them.
    std::string row = R"({"children": [)";
    for (int i = 0; i < 500; ++i) row += std::string(i ? ", " : "") + R"({"name": "c"})";
    row += "]}";
    std::string scene = R"({"objects": [)";
    // 220 copies would make 110220 objects, well past the limit, so that copies are still left
    // over after the one that exceeds it.
    for (int i = 0; i < 220; ++i) scene += std::string(i ? ", " : "") + R"({"template": "row"})";
    scene += "]}";
    // 199 copies make 99699 objects and the 200th brings them to 100200. The text before the first
    // copy is 13 characters long and each copy with its separator takes 21, so copy 200 opens at
    // column 14 + 199 x 21 = 4193 and its template name at 4206. The comparison is with the whole
    // error text, so the 20 copies after it must add no errors of their own.
    const PreparedScene big = PrepareSceneText(Files({{"row", row}}), "scenes/T.json", scene);
    // Copy 200 (of 501 objects each) goes over: the error points at it in the scene.
    EXPECT_EQ(big.ErrorText(), "scenes/T.json:1:4206: more than 100000 objects once template copies are made");
}

// PrepareScene takes a scene's name, not a path, and refuses a name of the wrong form with a
// message that differs from the one for a missing file.
TEST(SceneErrors, ScenesAreReadByPlainNameOnly) {
    const auto files = Files();
    // With Menu present and loading, "../Menu" and "Menu.json" below are close variants of a scene
    // that exists, and the message checked shows that they are refused for their form.
    files->Add(FileKind::Scene, "Menu", "{\"objects\": []}");
    EXPECT_TRUE(PrepareScene(files, "Menu").ok());
    // Covers a step up to the parent folder, a file extension, an absolute path, an empty name and
    // a backslash; the doubled backslash is a single one in the string itself.
    for (const char* name : {"../Menu", "Menu.json", "/etc/passwd", "", "Me\\nu"}) {
        const PreparedScene p = PrepareScene(files, name);
        // Stops the whole test at the first name without exactly one error, since the next line
        // reads that error; the name is printed to tell which one it was.
        ASSERT_EQ(p.errors().size(), 1u) << name;
        EXPECT_THAT(p.errors()[0].message, ::testing::HasSubstr("is not a plain name")) << name;
    }
    // A well-formed name gets as far as the file lookup. The folder and the extension in the
    // message are added by the loader, and there is no line or column because no text was read.
    EXPECT_EQ(PrepareScene(files, "Missing").ErrorText(), "scenes/Missing.json: no such file");
}

}  // namespace
}  // namespace sj::test
