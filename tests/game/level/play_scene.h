/*
 * Builds the text of a whole play scene from nested pieces and gives tests a fixture that loads
 * it. PlayScene joins the mode data, the level and spawn trees, the world, the animals, the HUD
 * component and the canvas, and these refer to one another by path strings, so an object and the
 * paths naming it must change together. PlaySceneTest registers the templates the stages spawn,
 * loads the text next to a minimal menu scene and runs one frame. A test normally calls Play, then
 * BeginPlay, and then reads components through the accessors.
 */
#pragma once
// A small play scene for the level tests, through the real loader and the registered field
// names: the level manager with two modes, three animals, the HUD objects the HUD component
// binds, the level countdown and the power-up countdown, and a plain "MainMenu" to go home to.
//
// Mode 0: level 0 one Kill stage of 3 victims; level 1 Kill (1 victim) then Kill (2 boats);
//         level 2 Secure (a gate, a place to reach) then Kill (1 boat), with NPCs; level 3 Kill
//         of 12 walkers. The minimap marks the targets (TargetMarkers).
// Mode 1: 13 levels, level 0 a Kill stage of 4 victims, the others of 1; no health drain.
#include <string>
#include <vector>

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/level/ui_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {

// The parts of the scene a test may replace; everything else is fixed. The prefab and spawn trees
// do not follow a replaced `modes`, so custom levels have to fit the trees that ModePrefabs and
// Spawns build.
struct PlaySceneData {
    Json modes;  // null: the two modes above
    Json playerlist = Json::array({"/Animals/Gator", "/Animals/Croc", "/Animals/Shark"});
    // Handed to the TimeController as timeToCompleteLevels; it has four entries, as many as Mode 0
    // has levels.
    Json timeLimits = Json::array({125, 9, 10, 600});
};

// A stage's targets: n copies of the template `tmpl`.
inline Json Victims(const std::string& tmpl, int n) {
    // Starting from an explicit array makes n = 0 give an empty list instead of null.
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back({{"AObject", {{"template", tmpl}}}});
    return out;
}

// Makes n empty objects numbered from 0, each one unit further along x and z so that no two share
// a position: with prefix "S", the third is S2 at (12, 0, 22).
inline std::vector<ObjectJson> Children(const std::string& prefix, int n) {
    std::vector<ObjectJson> out;
    for (int i = 0; i < n; ++i) out.push_back(ObjectJson(prefix + std::to_string(i)).At(10 + i, 0, 20 + i));
    return out;
}

// The keys here and in DefaultModes are field names the loader matches, so "AsociatedObjects" and
// "PlayerSpawnPionts" must keep their spelling.
inline Json Stage(const char* type, Json targets) { return {{"type", type}, {"AsociatedObjects", std::move(targets)}}; }

// The position in these arrays is the number a test passes to Play: Play(0, 2) is the Gate level.
// Inserting a level in the middle shifts the meaning of every later number, and the spawn lists
// and prefab trees have to shift with it.
inline Json DefaultModes() {
    // None of these levels sets consumeHealth, which is why this mode has no drain; in the story
    // only level 0 sets it, to 1.5.
    Json mode1 = Json::array();
    for (int l = 0; l < 13; ++l)
        mode1.push_back({{"name", "M1L" + std::to_string(l)},
                         {"All", Json::array({Stage("Kill", Victims("victim", l == 0 ? 4 : 1))})},
                         {"MissionStatement", "Mode one level " + std::to_string(l)}});
    // One spawn path for each of the 13 levels, S0 to S12. The loop bound has to agree with the
    // one above and with the children Spawns gives M1.
    Json spawns1 = Json::array();
    for (int l = 0; l < 13; ++l) spawns1.push_back("/Spawns/M1/S" + std::to_string(l));
    // Targets come in two forms. A victim or walker names a template, while the gate and the boats
    // name objects that already stand inactive under /World, so those paths must exist in
    // PlayScene.
    const Json story = Json::array(
        {{{"name", "Three"}, {"consumeHealth", 1.5}, {"MissionStatement", "Eat the three fishermen"},
          {"All", Json::array({Stage("Kill", Victims("victim", 3))})}},
         {{"name", "TwoKills"}, {"MissionStatement", "Eat one, then the boats"},
          {"All", Json::array({Stage("Kill", Victims("victim", 1)),
                               Stage("Kill", Json::array({{{"AObject", "/World/Boat1"}}, {{"AObject", "/World/Boat2"}}}))})}},
         {{"name", "Gate"}, {"isNPCs", true}, {"MissionStatement", "Reach the gate"},
          {"All", Json::array({Stage("Secure", Json::array({{{"AObject", "/World/Gate"}, {"DisableOnNext", true}}})),
                               Stage("Kill", Json::array({{{"AObject", "/World/Boat3"}, {"DisableOnNext", true}}}))})}},
         {{"name", "Walkers"}, {"MissionStatement", "Twelve walkers"},
          {"All", Json::array({Stage("Kill", Victims("walker", 12))})}}});
    return Json::array(
        {{{"name", "Story"},
          {"PlayerSpawnPionts", Json::array({"/Spawns/M0/S0", "/Spawns/M0/S1", "/Spawns/M0/S2", "/Spawns/M0/S3"})},
          {"AllLevels", story}},
         {{"name", "Arcade"}, {"PlayerSpawnPionts", spawns1}, {"AllLevels", mode1}}});
}

// The objects PlayScene lists as ModePrefab, with one inactive child per level, L0 upwards,
// holding position markers P0, P1 and so on. There are at least as many markers as templated
// targets: Mode 0's L0 has five for three victims and L3 has twelve for twelve walkers. Boats and
// the gate need none because they have their own place in the world.
inline ObjectJson ModePrefabs() {
    const auto level = [](const std::string& name, int children) {
        return ObjectJson(name).Active(false).Children(Children("P", children));
    };
    ObjectJson mode1("Mode1");
    // The same rule as in DefaultModes, four for level 0 and one for the others; change both
    // together.
    for (int l = 0; l < 13; ++l) mode1.Child(level("L" + std::to_string(l), l == 0 ? 4 : 1));
    return ObjectJson("Modes")
        .Child(ObjectJson("Mode0").Children({level("L0", 5), level("L1", 1), level("L2", 1), level("L3", 12)}))
        .Child(mode1);
}

// Holds the points that PlayerSpawnPionts names, 4 for the story and 13 for the arcade. Children
// sets the positions, so the player of level 0 has its point at (10, 0, 20) in either mode.
inline ObjectJson Spawns() {
    return ObjectJson("Spawns")
        .Child(ObjectJson("M0").Children(Children("S", 4)))
        .Child(ObjectJson("M1").Children(Children("S", 13)));
}

// A panel or button under the canvas: full screen, or a 200x80 button at (x, y) bound to an operation.
inline ObjectJson Panel(const std::string& name, bool active, const std::vector<ObjectJson>& children = {}) {
    // Anchors at opposite corners stretch the panel over its whole parent, whatever the
    // resolution.
    return ObjectJson(name).Layer("UI").Active(active)
        .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
        .With(ComponentJson("Image"))
        .Children(children);
}
// The click is bound purely by strings: object path, component type and operation name. For
// example "/Hud", "UiManager", "Revive" calls Revive on the HUD, so renaming a registered
// operation also means changing the callers of this helper.
inline ObjectJson ButtonTo(const std::string& name, int x, int y, const std::string& target, const std::string& type,
                           const std::string& op) {
    return ObjectJson(name).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {x, y}).Set("sizeDelta", {200, 80}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set("onClick",
                                          Json::array({{{"target", target}, {"component", type}, {"operation", op}}})));
}
inline ObjectJson TextObject(const std::string& name, bool active = true) {
    return ObjectJson(name).Layer("UI").Active(active).With(ComponentJson("RectTransform")).With(ComponentJson("Text"));
}

// Binds each HUD field by path to an object PlayCanvas creates, nesting included: healthbonus is
// the Health text at /Canvas/SuccessStore/Rewards/Health. The HUD is a root object of its own, so
// hiding a panel or any part of the canvas leaves its component running.
inline ObjectJson PlayHud() {
    return ObjectJson("Hud").With(
        ComponentJson("UiManager")
            .Set("Countdown", 5).Set("Pause", "/Canvas/PauseBtn").Set("PausePannel", "/Canvas/PausePanel")
            .Set("CompletePannel", "/Canvas/Complete").Set("OutofTime_Panel", "/Canvas/OutOfTime")
            .Set("Timerbar", "/Canvas/Timerbar").Set("enemybar", "/Canvas/EnemyBar").Set("RevivePanel", "/Canvas/RevivePanel")
            .Set("InsufficientPanel", "/Canvas/Insufficient").Set("HealthBar", "/Canvas/HealthBar")
            .Set("ControlsTutorial", "/Canvas/ControlsTutorial").Set("Timer", "/Canvas/PowerTimer")
            .Set("Allpowerups", "/Canvas/PowerUps").Set("healthSlider", "/Canvas/HealthBar/Slider")
            .Set("Success_Store", "/Canvas/SuccessStore").Set("Fail_Store", "/Canvas/FailStore")
            .Set("PlayerControl", "/Canvas/Joystick").Set("Map", "/Canvas/Map")
            .Set("TutorialText", "/Canvas/MissionPanel/TutorialText").Set("fadeinOut", "/Canvas/FadeInOut")
            .Set("missioninfo", "/Canvas/InfoPanel/MissionInfo").Set("infoPanel", "/Canvas/InfoPanel")
            .Set("ibutton", "/Canvas/IButton").Set("Kill", "/Canvas/EnemyBar/Kill").Set("TotalKill", "/Canvas/EnemyBar/TotalKill")
            .Set("currency", "/Canvas/CoinBar/Currency").Set("Currencybar", "/Canvas/CoinBar")
            .Set("Rewards", "/Canvas/SuccessStore/Rewards").Set("healthbonus", "/Canvas/SuccessStore/Rewards/Health")
            .Set("killbonus", "/Canvas/SuccessStore/Rewards/Kill").Set("timebonus", "/Canvas/SuccessStore/Rewards/Time")
            .Set("totalbonus", "/Canvas/SuccessStore/Rewards/Total").Set("reviveText", "/Canvas/RevivePanel/Seconds"));
}

// An element of the interface: on the UI layer, inactive when told.
inline ObjectJson Ui(const std::string& name, bool active = true) {
    // Adds no components, not even a RectTransform; callers attach what the element needs.
    ObjectJson element = ObjectJson(name).Layer("UI");
    if (!active) element.Active(false);
    return element;
}

// The starting states matter as much as the objects. MissionPanel starts shown because BeginPlay
// closes it first, while the other full-screen panels start hidden. Fade covers the whole screen
// and comes last, so it draws over the rest; it starts transparent and has raycastTarget off,
// without which it would catch the presses meant for the buttons beneath it.
inline ObjectJson PlayCanvas(const PlaySceneData& d) {
    // Shared by the elements whose size and place do not matter to the tests; the others build
    // their own.
    const ComponentJson rect("RectTransform");
    // Button positions such as (0, -200) are counted in units of this 1280 by 720 reference, so
    // they must stay within its bounds to be pressed.
    return ObjectJson("Canvas").Layer("UI")
        .With(ComponentJson("Canvas").Set("referenceResolution", {1280, 720}).Set("scaleMode", "ScaleWithScreenSize"))
        .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
        .Child(Ui("Timerbar", false).With(rect)
                   .With(ComponentJson("TimeController").Set("timecounterText", "Text").Set("timeToCompleteLevels", d.timeLimits))
                   .Child(TextObject("Text")))
        .Child(Ui("EnemyBar", false).Children({TextObject("Kill"), TextObject("TotalKill")}))
        .Child(Ui("HealthBar", false)
                   .Child(Ui("Slider").With(rect).With(ComponentJson("Slider").Set("maxValue", 1000))
                              .Child(Ui("Fill").With(rect).With(ComponentJson("Image")))))
        .Child(Ui("CoinBar", false).Children({TextObject("Currency")}))
        .Child(ObjectJson("PauseBtn").Active(false))
        .Child(ObjectJson("Joystick").Active(false))
        .Child(ObjectJson("PowerUps").Active(false))
        .Child(ObjectJson("IButton").Active(false))
        .Child(Ui("Map").With(ComponentJson("RectTransform").Set("sizeDelta", {200, 200}))
                   .With(ComponentJson("Minimap").Set("playerIcon", "You").Set("radius", 10))
                   .With(ComponentJson("TargetMarkers").Set("map", ".").Set("targetIcon", "Mark").Set("placeIcon", "Place")
                             .Set("pins", "/Canvas/Pins").Set("pinIcon", "/Canvas/Pins/Pin"))
                   .Children({Ui("Mark").With(rect), Ui("Place").With(rect), Ui("You").With(rect)}))
        .Child(Ui("Pins", false).With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                   .Child(Ui("Pin").With(rect)))
        .Child(ObjectJson("FadeInOut"))
        .Child(Ui("PowerTimer", false).With(rect).With(ComponentJson("Text")).With(ComponentJson("TimerCount")))
        .Child(Panel("PausePanel", false))
        .Child(Panel("InfoPanel", false, {TextObject("MissionInfo")}))
        .Child(Panel("RevivePanel", false,
                     {TextObject("Seconds"), ButtonTo("Coins", -200, 0, "/Hud", "UiManager", "Revive"),
                      ButtonTo("Video", 200, 0, "/Hud", "UiManager", "ReviveViaAd")}))
        .Child(Panel("Insufficient", false))
        .Child(Panel("OutOfTime", false))
        .Child(Panel("FailStore", false))
        .Child(Panel("SuccessStore", false,
                     {Ui("Rewards", false).Children({TextObject("Health"), TextObject("Kill"), TextObject("Time"), TextObject("Total")})}))
        .Child(Panel("Complete", false))
        .Child(Panel("MissionPanel", true,
                     {Ui("TutorialText").With(rect).With(ComponentJson("Text"))
                          .With(ComponentJson("Typewriter").Set("charactersPerSecond", 1000)),
                      ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseAllTutorials")}))
        .Child(Panel("ControlsTutorial", false, {ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseControlTutorial")}))
        .Child(Ui("Fade")
                   .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                   .With(ComponentJson("Image").Set("color", {0, 0, 0, 0}).Set("raycastTarget", false)));
}

// Returns the scene as text, ready for the loader. Only `modes` falls back when it is null; the
// player list and time limits are used exactly as given, so an empty list stays empty.
inline std::string PlayScene(const PlaySceneData& d = {}) {
    // Each path runs from A, left at its parent's origin, to B at (x, 0, z), which gives P0 to P2
    // three different directions.
    const ComponentJson route("WaypointPath");
    const auto path = [&](const char* name, double x, double z) {
        return ObjectJson(name).With(route).Child(ObjectJson("A")).Child(ObjectJson("B").At(x, 0, z));
    };
    // One component description serves all three boats. They start inactive, so a boat appearing
    // shows that its stage has begun.
    const ComponentJson boat = ComponentJson("NpcHealthManager").Set("ItemOflevel", true);
    // Every animal gets the same health and controller. The flag is written only for the
    // alligator, which leaves the other two on the component's default.
    const auto animal = [](const char* name, bool alligator) {
        ComponentJson controller("AlligatorController");
        if (alligator) controller.Set("isAlligator", true);
        return ObjectJson(name).Active(false).With(ComponentJson("DamageGiver").Set("Health", 250)).With(controller);
    };
    return SceneJson()
        .Add(ObjectJson("Manager").With(
            ComponentJson("GameManager_Mine")
                .Set("toFade", "/Canvas/Fade").Set("ModePrefab", {"/Modes/Mode0", "/Modes/Mode1"})
                .Set("Playerlist", d.playerlist).Set("NPCsParent", "/NPCs").Set("path", {"/Paths/P0", "/Paths/P1", "/Paths/P2"})
                .Set("otherskybox", Json::array({{{"asset", "Sky Day"}}, {{"asset", "Default-Material"}}}))
                .Set("invisibilityTime", 5).Set("SpeedupTime", 10).Set("BoostAttackTime", 7)
                .Set("modes", d.modes.is_null() ? DefaultModes() : d.modes)))
        .Add(ModePrefabs())
        .Add(Spawns())
        .Add(ObjectJson("World")
                 .Child(ObjectJson("Gate").Active(false).With(ComponentJson("PlaceReached")))
                 .Child(ObjectJson("Boat1").Active(false).With(boat))
                 .Child(ObjectJson("Boat2").Active(false).With(boat))
                 .Child(ObjectJson("Boat3").Active(false).With(boat)))
        .Add(ObjectJson("NPCs").Active(false))
        .Add(ObjectJson("Camera").At(10, 1, 10).With(ComponentJson("Camera")))
        .Add(ObjectJson("Paths").Child(path("P0", 5, 0)).Child(path("P1", 0, 5)).Child(path("P2", -5, 0)))
        .Add(ObjectJson("Animals")
                 .Set("//", "all inactive, as in the shipped scene: the chosen one wakes")
                 .Child(animal("Gator", true))
                 .Child(animal("Croc", false))
                 .Child(animal("Shark", false)))
        .Add(PlayHud())
        .Add(PlayCanvas(d))
        .Text();
}

// Only the victim fixes its health, at 10, so a test knows how much damage is enough. The walker
// keeps the default and adds a PathFollower. The "name" values match the ones DefaultModes asks
// for.
inline constexpr const char* kVictim = R"({"name": "victim", "components": [{"type": "NpcHealthManager", "MaximumHealth": 10}]})";
inline constexpr const char* kWalker = R"({"name": "walker", "components": [{"type": "NpcHealthManager"}, {"type": "PathFollower"}]})";
inline constexpr const char* kMainMenu = R"({"objects": [{"name": "Title"}]})";

// Fixture for tests that play a level from its start. Its accessors look the component up on each
// call, so they also work after a scene has been loaded again.
class PlaySceneTest : public GameTest {
protected:
    // The saved choices first (prefs survive nothing but this run), then the scene.
    void Play(int mode, int level, int player = 0, const PlaySceneData& d = {}) {
        // The choices have to be stored before Load, because loading creates the level manager and
        // runs its first frame.
        Prefs::SetInt("Mode", mode);
        Prefs::SetInt("CurrentLevel", level);
        Prefs::SetInt("CurrentPlayer", player);
        Load(d);
    }
    // Leaves the stored choices alone, so a test can set or keep its own and load again. The
    // templates are registered before the scenes because a stage may spawn from them as soon as
    // the level starts.
    void Load(const PlaySceneData& d = {}) {
        AddTemplate("victim", kVictim);
        AddTemplate("walker", kWalker);
        LoadScenes({{"GamePlay", PlayScene(d)}, {"MainMenu", kMainMenu}});
        Frames(1);
    }
    // What the player does to begin: close the mission text (and the controls tutorial if it opens).
    void BeginPlay() {
        // Closing the mission text can open the controls tutorial. The frame in between lets it
        // appear before Active looks for it; without that frame the tutorial could stay open over
        // the game.
        Press("/Canvas/MissionPanel/Close");
        Frames(1);
        if (Active("/Canvas/ControlsTutorial")) {
            Press("/Canvas/ControlsTutorial/Close");
            Frames(1);
        }
    }
    GameManager_Mine& Level() { return Get<GameManager_Mine>("/Manager"); }
    UiManager& Hud() { return Get<UiManager>("/Hud"); }
    TimeController& Clock() { return Get<TimeController>("/Canvas/Timerbar"); }
    // Goes through the manager's Player, so it follows whichever animal was chosen. Both pointers
    // are dereferenced unchecked: call it only after a load that has set up a player with a
    // DamageGiver.
    DamageGiver& Health() { return *Level().Player->GetComponent<DamageGiver>(); }
    std::string TextOf(const std::string& path) { return Get<Text>(path).text; }
};

}  // namespace sj::test
