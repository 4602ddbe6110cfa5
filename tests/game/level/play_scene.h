/*
 * Builds the JSON text of a play scene piece by piece and loads it for the level tests. PlayScene
 * joins the pieces of the other builders, and a PlaySceneData can replace the modes, the animals
 * and the time limits. PlaySceneTest writes the saved choices, registers the templates, loads the
 * scenes and runs one frame, which leaves the mission text open until BeginPlay closes it. The
 * pieces refer to each other by object path, so a name or count changed in one builder must be
 * changed wherever it is used.
 */
#pragma once
// A small play scene for the level tests, through the real loader and the registered field
// names: the level manager with two modes, three animals, the HUD objects the HUD component
// binds, the level countdown and the power-up countdown, and a plain "MainMenu" to go home to.
//
// Mode 0: level 0 one Kill stage of 3 victims; level 1 Kill (1 victim) then Kill (2 boats);
//         level 2 Secure (a gate) then Kill (1 boat), with NPCs; level 3 Kill of 12 walkers.
// Mode 1: 13 levels, level 0 a Kill stage of 4 victims, the others of 1; no health drain.
#include <string>

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/level/ui_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {

// Each string is pasted into the scene as it is, so it must be a valid JSON array. The order of
// playerlist gives the saved CurrentPlayer its meaning: 0 is the Gator, 2 the Shark.
struct PlaySceneData {
    std::string modes;       // empty: the two modes above
    std::string playerlist = R"(["/Animals/Gator", "/Animals/Croc", "/Animals/Shark"])";
    std::string timeLimits = "[125, 9, 10, 600]";
};

// Gives n stage entries without the enclosing brackets; n = 0 gives nothing, which leaves the
// caller's array empty. Each entry names a template to spawn, while an AObject written as a path
// refers to an object already placed in the scene.
inline std::string Victims(const std::string& tmpl, int n) {
    std::string out;
    // The comma goes before each entry but the first, since JSON allows none at the end.
    // std::string is needed because two C strings cannot be added.
    for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + R"({"AObject": {"template": ")" + tmpl + R"("}})";
    return out;
}

// Child i stands at (10 + i, 0, 20 + i), so the fourth child is number 3 at (13, 0, 23). Tests
// tell children apart by x, so the positions have to stay distinct.
inline std::string Children(const std::string& prefix, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) +
               R"(", "transform": {"position": [)" + std::to_string(10 + i) + R"(, 0, )" + std::to_string(20 + i) + "]}}";
    return out;
}

// Keys must match the registered field names letter for letter, odd spellings included. Of all
// these levels only the first of mode 0 sets consumeHealth.
inline std::string DefaultModes() {
    std::string mode1;
    // Thirteen levels bring in the two-digit indexes 10 to 12, which the names and log lines must
    // also handle.
    for (int l = 0; l < 13; ++l)
        mode1 += std::string(l ? ", " : "") + R"({"name": "M1L)" + std::to_string(l) +
                 R"(", "All": [{"type": "Kill", "AsociatedObjects": [)" + Victims("victim", l == 0 ? 4 : 1) +
                 R"(]}], "MissionStatement": "Mode one level )" + std::to_string(l) + R"("})";
    std::string spawns1;
    // These paths must match the children S0 to S12 that Spawns puts under M1.
    for (int l = 0; l < 13; ++l) spawns1 += std::string(l ? ", " : "") + "\"/Spawns/M1/S" + std::to_string(l) + "\"";
    return R"([
  {"name": "Story", "PlayerSpawnPionts": ["/Spawns/M0/S0", "/Spawns/M0/S1", "/Spawns/M0/S2", "/Spawns/M0/S3"],
   "AllLevels": [
     {"name": "Three", "consumeHealth": 1.5, "MissionStatement": "Eat the three fishermen",
      "All": [{"type": "Kill", "AsociatedObjects": [)" + Victims("victim", 3) + R"(]}]},
     {"name": "TwoKills", "MissionStatement": "Eat one, then the boats",
      "All": [{"type": "Kill", "AsociatedObjects": [)" + Victims("victim", 1) + R"(]},
              {"type": "Kill", "AsociatedObjects": [{"AObject": "/World/Boat1"}, {"AObject": "/World/Boat2"}]}]},
     {"name": "Gate", "isNPCs": true, "MissionStatement": "Reach the gate",
      "All": [{"type": "Secure", "AsociatedObjects": [{"AObject": "/World/Gate", "DisableOnNext": true}]},
              {"type": "Kill", "AsociatedObjects": [{"AObject": "/World/Boat3", "DisableOnNext": true}]}]},
     {"name": "Walkers", "MissionStatement": "Twelve walkers",
      "All": [{"type": "Kill", "AsociatedObjects": [)" + Victims("walker", 12) + R"(]}]}]},
  {"name": "Arcade", "PlayerSpawnPionts": [)" + spawns1 + R"(], "AllLevels": [)" + mode1 + R"(]}])";
}

// The children of a level object are the points where its victims appear, so there must be enough
// of them: 12 for the walkers of L3. L0 has 5 for 3 victims, which lets a test tell the first
// three from the rest. The levels start inactive, so an active one was switched on by the manager.
inline std::string ModePrefabs() {
    std::string mode1;
    // Four points for level 0 and one for each other level, the same rule as for the victims in
    // DefaultModes.
    for (int l = 0; l < 13; ++l)
        mode1 += std::string(l ? ", " : "") + R"({"name": "L)" + std::to_string(l) + R"(", "active": false, "children": [)" +
                 Children("P", l == 0 ? 4 : 1) + "]}";
    return R"({"name": "Modes", "children": [
      {"name": "Mode0", "children": [
        {"name": "L0", "active": false, "children": [)" + Children("P", 5) + R"(]},
        {"name": "L1", "active": false, "children": [)" + Children("P", 1) + R"(]},
        {"name": "L2", "active": false, "children": [)" + Children("P", 1) + R"(]},
        {"name": "L3", "active": false, "children": [)" + Children("P", 12) + R"(]}]},
      {"name": "Mode1", "children": [)" + mode1 + "]}]}";
}

// One point for each level, 4 in mode 0 and 13 in mode 1, so the animal's x shows which level's
// point was used.
inline std::string Spawns() {
    return R"({"name": "Spawns", "children": [
      {"name": "M0", "children": [)" + Children("S", 4) + R"(]},
      {"name": "M1", "children": [)" + Children("S", 13) + "]}]}";
}

// A panel or button under the canvas: full screen, or a 200x80 button at (x, y) bound to an operation.
inline std::string Panel(const std::string& name, bool active, const std::string& children = "") {
    // The children text goes into the array unchanged: it needs commas between objects and none at
    // the end. Left out, it gives an empty array.
    return R"({"name": ")" + name + R"(", "layer": "UI", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}],
       "children": [)" + children + "]}";
}
// The click is bound by object path, component type and operation name, and the compiler checks
// none of the three. The size is fixed, so buttons on one panel need room: Coins at x -200 and
// Video at 200, each 200 wide, leave 200 units between them.
inline std::string ButtonTo(const std::string& name, int x, int y, const std::string& target, const std::string& type,
                            const std::string& op) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
         {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "sizeDelta": [200, 80]}, {"type": "Image"},
         {"type": "Button", "onClick": [{"target": ")" + target + R"(", "component": ")" + type +
           R"(", "operation": ")" + op + R"("}]}]})";
}
// The labels in the bars stay active themselves and show or hide with their parent, such as
// EnemyBar.
inline std::string TextObject(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
}

// Objects start in the state the manager is expected to change: bars, level objects, boats, NPCs
// and animals are inactive, while MissionPanel is active so that play waits for its Close button.
// Tests also rely on there being three paths and two skies.
inline std::string PlayScene(const PlaySceneData& d = {}) {
    const std::string modes = d.modes.empty() ? DefaultModes() : d.modes;
    // References are paths from the root, except timecounterText, which names a child of its own
    // object. At 1000 characters a second the 23 characters of the first mission text take about
    // 0.023 seconds to type. Fade covers the whole canvas, so its raycastTarget is off to keep it
    // from taking presses meant for the buttons.
    return R"({"objects": [
  {"name": "Manager", "components": [{"type": "GameManager_Mine", "toFade": "/Canvas/Fade",
     "ModePrefab": ["/Modes/Mode0", "/Modes/Mode1"], "Playerlist": )" + d.playerlist + R"(,
     "NPCsParent": "/NPCs", "path": ["/Paths/P0", "/Paths/P1", "/Paths/P2"],
     "otherskybox": [{"asset": "Sky Day"}, {"asset": "Default-Material"}],
     "invisibilityTime": 5, "SpeedupTime": 10, "BoostAttackTime": 7,
     "modes": )" + modes + R"(}]},
  )" + ModePrefabs() + R"(,
  )" + Spawns() + R"(,
  {"name": "World", "children": [
    {"name": "Gate", "active": false},
    {"name": "Boat1", "active": false, "components": [{"type": "NpcHealthManager", "ItemOflevel": true}]},
    {"name": "Boat2", "active": false, "components": [{"type": "NpcHealthManager", "ItemOflevel": true}]},
    {"name": "Boat3", "active": false, "components": [{"type": "NpcHealthManager", "ItemOflevel": true}]}]},
  {"name": "NPCs", "active": false},
  {"name": "Paths", "children": [
    {"name": "P0", "components": [{"type": "WaypointPath"}], "children": [{"name": "A"}, {"name": "B", "transform": {"position": [5, 0, 0]}}]},
    {"name": "P1", "components": [{"type": "WaypointPath"}], "children": [{"name": "A"}, {"name": "B", "transform": {"position": [0, 0, 5]}}]},
    {"name": "P2", "components": [{"type": "WaypointPath"}], "children": [{"name": "A"}, {"name": "B", "transform": {"position": [-5, 0, 0]}}]}]},
  {"name": "Animals", "//": "all inactive, as in the shipped scene: the chosen one wakes", "children": [
    {"name": "Gator", "active": false, "components": [{"type": "DamageGiver", "Health": 250}, {"type": "AlligatorController", "isAlligator": true}]},
    {"name": "Croc", "active": false, "components": [{"type": "DamageGiver", "Health": 250}, {"type": "AlligatorController"}]},
    {"name": "Shark", "active": false, "components": [{"type": "DamageGiver", "Health": 250}, {"type": "AlligatorController"}]}]},
  {"name": "Hud", "components": [{"type": "UiManager", "Countdown": 5,
     "Pause": "/Canvas/PauseBtn", "PausePannel": "/Canvas/PausePanel", "CompletePannel": "/Canvas/Complete",
     "OutofTime_Panel": "/Canvas/OutOfTime", "Timerbar": "/Canvas/Timerbar", "enemybar": "/Canvas/EnemyBar",
     "RevivePanel": "/Canvas/RevivePanel", "InsufficientPanel": "/Canvas/Insufficient", "HealthBar": "/Canvas/HealthBar",
     "ControlsTutorial": "/Canvas/ControlsTutorial", "Timer": "/Canvas/PowerTimer", "Allpowerups": "/Canvas/PowerUps",
     "healthSlider": "/Canvas/HealthBar/Slider", "Success_Store": "/Canvas/SuccessStore", "Fail_Store": "/Canvas/FailStore",
     "PlayerControl": "/Canvas/Joystick", "Map": "/Canvas/Map", "TutorialText": "/Canvas/MissionPanel/TutorialText",
     "fadeinOut": "/Canvas/FadeInOut", "missioninfo": "/Canvas/InfoPanel/MissionInfo", "infoPanel": "/Canvas/InfoPanel",
     "ibutton": "/Canvas/IButton", "Kill": "/Canvas/EnemyBar/Kill", "TotalKill": "/Canvas/EnemyBar/TotalKill",
     "currency": "/Canvas/CoinBar/Currency", "Currencybar": "/Canvas/CoinBar", "Rewards": "/Canvas/SuccessStore/Rewards",
     "healthbonus": "/Canvas/SuccessStore/Rewards/Health", "killbonus": "/Canvas/SuccessStore/Rewards/Kill",
     "timebonus": "/Canvas/SuccessStore/Rewards/Time", "totalbonus": "/Canvas/SuccessStore/Rewards/Total",
     "reviveText": "/Canvas/RevivePanel/Seconds"}]},
  {"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "scaleMode": "ScaleWithScreenSize"},
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
   "children": [
     {"name": "Timerbar", "layer": "UI", "active": false, "components": [{"type": "RectTransform"},
        {"type": "TimeController", "timecounterText": "Text", "timeToCompleteLevels": )" + d.timeLimits + R"(}],
      "children": [)" + TextObject("Text") + R"(]},
     {"name": "EnemyBar", "layer": "UI", "active": false, "children": [)" + TextObject("Kill") + ", " + TextObject("TotalKill") + R"(]},
     {"name": "HealthBar", "layer": "UI", "active": false, "children": [
        {"name": "Slider", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Slider", "maxValue": 1000}],
         "children": [{"name": "Fill", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
     {"name": "CoinBar", "layer": "UI", "active": false, "children": [)" + TextObject("Currency") + R"(]},
     {"name": "PauseBtn", "active": false}, {"name": "Joystick", "active": false}, {"name": "PowerUps", "active": false},
     {"name": "IButton", "active": false},
     {"name": "Map", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Minimap"}]},
     {"name": "FadeInOut"},
     {"name": "PowerTimer", "layer": "UI", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "TimerCount"}]},
     )" + Panel("PausePanel", false) + ", " + Panel("InfoPanel", false, TextObject("MissionInfo")) + ", " +
           Panel("RevivePanel", false,
                 TextObject("Seconds") + ", " + ButtonTo("Coins", -200, 0, "/Hud", "UiManager", "Revive") + ", " +
                     ButtonTo("Video", 200, 0, "/Hud", "UiManager", "ReviveViaAd")) +
           ", " + Panel("Insufficient", false) + ", " + Panel("OutOfTime", false) + ", " + Panel("FailStore", false) +
           ", " +
           Panel("SuccessStore", false,
                 R"({"name": "Rewards", "layer": "UI", "active": false, "children": [)" + TextObject("Health") + ", " +
                     TextObject("Kill") + ", " + TextObject("Time") + ", " + TextObject("Total") + "]}") +
           ", " + Panel("Complete", false) + ", " +
           Panel("MissionPanel", true,
                 R"({"name": "TutorialText", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Text"},
                      {"type": "Typewriter", "charactersPerSecond": 1000}]}, )" +
                     ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseAllTutorials")) +
           ", " +
           Panel("ControlsTutorial", false,
                 ButtonTo("Close", 0, -200, "/Manager", "GameManager_Mine", "CloseControlTutorial")) +
           R"(,
     {"name": "Fade", "layer": "UI", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "Image", "color": [0, 0, 0, 0], "raycastTarget": false}]}]}]})";
}

// ItemOflevel is left out because spawning is expected to set it; the boats, which are placed and
// not spawned, carry it in the scene text.
inline constexpr const char* kVictim = R"({"name": "victim", "components": [{"type": "NpcHealthManager", "MaximumHealth": 10}]})";
// The PathFollower has neither path nor speed here: both must come from the level manager.
inline constexpr const char* kWalker = R"({"name": "walker", "components": [{"type": "NpcHealthManager"}, {"type": "PathFollower"}]})";
inline constexpr const char* kMainMenu = R"({"objects": [{"name": "Title"}]})";

// Call Play first, then BeginPlay. The accessors look their component up on each call, so after a
// reload they give the new one, while a reference kept from before still names the old.
class PlaySceneTest : public GameTest {
protected:
    // The saved choices first (prefs survive nothing but this run), then the scene.
    void Play(int mode, int level, int player = 0, const PlaySceneData& d = {}) {
        // The values are written unchecked, so a test can save a choice outside the lists, such as
        // mode 5.
        Prefs::SetInt("Mode", mode);
        Prefs::SetInt("CurrentLevel", level);
        Prefs::SetInt("CurrentPlayer", player);
        Load(d);
    }
    // Leaves the saved choices alone; called directly, it plays whatever is already stored.
    void Load(const PlaySceneData& d = {}) {
        // Registered before the scenes load, because the stages refer to templates by name.
        AddTemplate("victim", kVictim);
        AddTemplate("walker", kWalker);
        LoadScenes({{"GamePlay", PlayScene(d)}, {"MainMenu", kMainMenu}});
        Frames(1);
    }
    // What the player does to begin: close the mission text (and the controls tutorial if it opens).
    void BeginPlay() {
        Press("/Canvas/MissionPanel/Close");
        Frames(1);
        // Looked for only after the frame above, since closing the mission text is what opens this
        // panel. If it stays closed, play has already begun.
        if (Active("/Canvas/ControlsTutorial")) {
            Press("/Canvas/ControlsTutorial/Close");
            Frames(1);
        }
    }
    GameManager_Mine& Level() { return Get<GameManager_Mine>("/Manager"); }
    UiManager& Hud() { return Get<UiManager>("/Hud"); }
    TimeController& Clock() { return Get<TimeController>("/Canvas/Timerbar"); }
    // Dereferences Player, so it needs a level in which an animal was chosen.
    DamageGiver& Health() { return *Level().Player->GetComponent<DamageGiver>(); }
    std::string TextOf(const std::string& path) { return Get<Text>(path).text; }
};

}  // namespace sj::test
