/*
 * Loads small play scenes put together from JSON and compares what CheckCatalogue returns with the
 * exact lines expected. Catalogue holds the parts that vary as pieces of JSON text, and its
 * defaults break no rule. Scene splices them into one scene, and Check adds the templates, loads
 * the scene and runs the rules on its level manager and timer. The table test departs from the
 * defaults in one field or in the limits, so a case yields one line. Where a test checks several
 * catalogues, Restart must come between them. The last test puts the shipped play scene through
 * the same rules.
 */
#include "game/level/catalogue_rules.h"

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/menus/player_selection_mine.h"
#include "platform/core/engine.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// One mode of one level, sound as it stands; each case of the table breaks one rule.
struct Catalogue {
    std::string modePrefab = R"(["/Levels/M0"])";
    std::string levelChildren = R"([{"name": "T0"}])";  // spawn points of the first stage's objects
    std::string spawns = R"(["/Spawns/S0"])";
    // A victim, then a finish zone (a Kill stage's report without NpcHealthManager), then a place.
    std::string stages = R"([{"type": "Kill", "AsociatedObjects": [{"AObject": {"template": "victim"}}]},
                              {"type": "Kill", "AsociatedObjects": [{"AObject": "/World/Finish"}]},
                              {"type": "Secure", "AsociatedObjects": [{"AObject": "/World/Plain"}]}])";
    // Empty breaks no rule as long as no stage object follows a path; a walker or a rower needs an
    // entry here.
    std::string path = "[]";
    std::string playerlist = R"(["/Gator"])";
    std::string times = "[60]";
    std::string gatorClips = R"(["idle", "walk", "run", "swim", "swim_idle", "Attack", "Eat", "Death", "Kick", "Up"])";
    std::string gatorGetsUp = R"({"target": "/Gator", "component": "AlligatorController", "operation": "_downstate"})";
    // The quotes are part of the value, so that a case can put null in their place.
    std::string fade = R"("/HUD/Fade")";
    // Starts inside the RectTransform component, closes it and leaves the Image component open,
    // because Scene writes the opening before it and the last brace after it. A replacement must
    // keep this shape or the scene is not valid JSON.
    std::string fadeObject = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false)";
};

// The alligator's clips by their names ("idle" is "alligator/idle").
std::string Clips(const std::string& names) {
    std::string out;
    // Here at is the opening quote of a name and end its closing quote; the step finds the closing
    // quote again and goes on to the next opening one. The list ["idle", "walk"] thus becomes two
    // asset references, alligator/idle and alligator/walk. Quotes must come in pairs, and a name
    // cannot contain one.
    for (std::size_t at = names.find('"'); at != std::string::npos; at = names.find('"', names.find('"', at + 1) + 1)) {
        const std::size_t end = names.find('"', at + 1);
        out += std::string(out.empty() ? "" : ", ") + R"({"asset": "alligator/)" + names.substr(at + 1, end - at - 1) + R"("})";
    }
    return "[" + out + "]";
}

// World holds objects made for single rules: Plain has neither clips nor NpcHealthManager,
// BareClips has an Animation without NpcHealthManager, and Clips has both but no "Eating" clip.
// Dolphin lacks that clip as well, but is marked isDolphin and must pass. Ground is the one
// NavMeshSource and reaches from -10 to 10 in x and z, which decides the agents' cases. Route is
// used when a catalogue's path names it.
std::string Scene(const Catalogue& c) {
    return R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager_Mine", "ModePrefab": )" + c.modePrefab +
           R"(, "Playerlist": )" + c.playerlist + R"(, "path": )" + c.path + R"(, "toFade": )" + c.fade + R"(,
    "modes": [{"name": "Shore", "PlayerSpawnPionts": )" + c.spawns + R"(,
               "AllLevels": [{"name": "First", "MissionStatement": "Go", "All": )" + c.stages + R"(}]}]}]},
  {"name": "Timer", "components": [{"type": "TimeController", "timeToCompleteLevels": )" + c.times + R"(}]},
  {"name": "Levels", "children": [
    {"name": "M0", "children": [{"name": "L0", "active": false, "children": )" + c.levelChildren + R"(}]},
    {"name": "Bare"}]},
  {"name": "Spawns", "children": [{"name": "S0"}]},
  {"name": "Gator", "active": false,
   "components": [{"type": "AlligatorController"}, {"type": "DamageGiver", "onRevived": [)" + c.gatorGetsUp + R"(]}],
   "children": [{"name": "Model", "components": [{"type": "Animation", "clips": )" +
           Clips(c.gatorClips) + R"(}]}]},
  {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fade", "components": [{"type": "RectTransform", )" + c.fadeObject + R"(}]},
    {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                                        {"type": "Image", "raycastTarget": false}]}]},
  {"name": "Route", "components": [{"type": "WaypointPath"}]},
  {"name": "World", "active": false, "children": [
    {"name": "Finish", "tag": "Finish", "components": [{"type": "TriggerEvents"}]},
    {"name": "Plain"},
    {"name": "Clips", "components": [{"type": "Animation"}, {"type": "NpcHealthManager"}]},
    {"name": "Dolphin", "components": [{"type": "Animation"}, {"type": "NpcHealthManager", "isDolphin": true}]},
    {"name": "BareClips", "components": [{"type": "Animation"}]}]}
]})";
}

class CatalogueRules : public GameTest {
protected:
    std::vector<std::string> Check(const Catalogue& c, const CatalogueLimits& limits = {}) {
        AddTemplate("victim", R"({"name": "victim", "components": [{"type": "NpcHealthManager"}]})");
        // The three moving templates differ in how they move, and so in the rule they meet: a
        // walker needs some path, a rower the path at the level's index, a prowler a start on the
        // mesh. Each carries NpcHealthManager, so a Kill stage can use it without breaking the
        // rule for Kill targets.
        AddTemplate("walker", R"({"name": "walker", "components": [{"type": "PathFollower"}, {"type": "NpcHealthManager"}]})");
        AddTemplate("rower", R"({"name": "rower", "components": [{"type": "SimplePathFollower"}, {"type": "NpcHealthManager"}]})");
        AddTemplate("prowler", R"({"name": "prowler", "components": [{"type": "NavMeshAgent"}, {"type": "NpcHealthManager"}]})");
        LoadScene(Scene(c));
        return CheckCatalogue(Get<GameManager_Mine>("/GameManager"), &Get<TimeController>("/Timer"), limits);
    }
};

std::string Kill(const std::string& object) {
    // The object is spliced in as raw JSON, so a caller passes a whole value such as {"template":
    // "walker"}. Then, below, adds the quotes itself and takes a bare scene path.
    return R"([{"type": "Kill", "AsociatedObjects": [{"AObject": )" + object + "}]}]";
}

// A victim's Kill stage, then a stage of `type` with `object` of the scene.
std::string Then(const std::string& type, const std::string& object) {
    // The victim's stage comes first so that the object under test lands in stage 1. The level's
    // single child T0 is then still enough, as spawn points are counted for the first stage alone.
    return R"([{"type": "Kill", "AsociatedObjects": [{"AObject": {"template": "victim"}}]},
               {"type": ")" + type + R"(", "AsociatedObjects": [{"AObject": ")" + object + R"("}]}])";
}

TEST_F(CatalogueRules, ASoundCatalogueBreaksNoRule) {
    Catalogue c;
    c.path = R"(["/Route"])";
    // Route serves both followers: path is not empty, as the walker needs, and has an entry 0 for
    // level 0, as the rower needs. Finish passes without NpcHealthManager because it is a finish
    // zone.
    c.stages = R"([{"type": "Kill", "AsociatedObjects": [{"AObject": {"template": "walker"}}, {"AObject": {"template": "rower"}}]},
                   {"type": "Kill", "AsociatedObjects": [{"AObject": "/World/Finish"}, {"AObject": "/World/Dolphin"}]}])";
    // Two first-stage objects need two children. The third shows that a level object may have more
    // children than that.
    c.levelChildren = R"([{"name": "T0"}, {"name": "T1"}, {"name": "Extra"}])";
    // Comparing with an empty list, rather than asking whether the result is empty, makes a
    // failure print the lines that were returned.
    EXPECT_EQ(Check(c), std::vector<std::string>{});
}

// Where an agent starts: a level's own one where it stands, a first-stage copy at its spawn
// point (wherever its template is), a later stage's object where it stands.
TEST_F(CatalogueRules, EveryAgentALevelPlacesStartsOnTheMesh) {
    Catalogue c;
    // The point (2, 2) lies well inside Ground.
    c.levelChildren = R"([{"name": "T0", "transform": {"position": [2, 0, 2]}}])";
    c.stages = Kill(R"({"template": "prowler"})");
    EXPECT_EQ(Check(c), std::vector<std::string>{}) << "the template stands nowhere; its copy at T0 is on the ground";
    const std::string level = "mode 0 level 0 (\"First\"): ";
    Restart();
    c.levelChildren = R"([{"name": "T0", "transform": {"position": [30, 0, 2]}}])";
    // With x at 30 the spawn point is beyond Ground's edge at 10. The pair in the line is x and z;
    // the height is left out.
    EXPECT_EQ(Check(c), std::vector<std::string>{level + "stage 0 object 0: prowler is not on the navigation mesh at (30, 2)"});
    Restart();
    c = Catalogue{};
    // The default victim has no NavMeshAgent, so Guard alone can break the rule. As the second
    // child it is past the one spawn point in use, and it is checked where it stands: z is -25 and
    // Ground ends at -10.
    c.levelChildren = R"([{"name": "T0"}, {"name": "Guard", "transform": {"position": [4, 0, -25]},
                           "components": [{"type": "NavMeshAgent"}]}])";
    EXPECT_EQ(Check(c), std::vector<std::string>{level + "Guard is not on the navigation mesh at (4, -25)"});
}

struct BrokenRule {
    const char* rule;
    Catalogue catalogue;
    // The first number is the animals the menus offer, the second the levels the panel shows.
    // Cases with {} keep the defaults, which the one-animal, one-level catalogue satisfies.
    CatalogueLimits limits;
    std::string line;  // the one line expected
};

// The pointer to member picks which string is replaced; the others keep their sound defaults, so a
// new case has to state no more than its own difference.
Catalogue With(std::string Catalogue::*field, std::string value) {
    Catalogue c;
    c.*field = std::move(value);
    return c;
}

TEST_F(CatalogueRules, EachBrokenRuleNamesItsModeAndLevel) {
    const std::string level = "mode 0 level 0 (\"First\"): ";
    // A case must break its rule and no other, since the whole result is compared. The null animal
    // therefore stands after a sound one at entry 0, and the Hidden image fills the screen and
    // lets touches through, so that being inactive is all that is wrong with it. The cases that
    // edit fadeObject likewise drop either the anchors or the raycastTarget setting, not both.
    const BrokenRule table[] = {
        {"ModePrefab per mode", With(&Catalogue::modePrefab, "[]"), {}, "mode 0 (\"Shore\"): no scene object in ModePrefab"},
        {"a child per level", With(&Catalogue::modePrefab, R"(["/Levels/Bare"])"), {},
         level + "the mode's scene object has no child for this level"},
        {"a child per first-stage object", With(&Catalogue::levelChildren, "[]"), {},
         level + "the level object has 0 children for 1 first-stage objects (one spawn point each)"},
        {"a spawn point per level", With(&Catalogue::spawns, "[]"), {}, level + "no player spawn point in PlayerSpawnPionts"},
        {"at least one stage", With(&Catalogue::stages, "[]"), {}, level + "no stages"},
        {"paths for path followers", With(&Catalogue::stages, Kill(R"({"template": "walker"})")), {},
         level + "stage 0 object 0 (walker) follows a path, but path is empty"},
        {"a path at the level's index", With(&Catalogue::stages, Kill(R"({"template": "rower"})")), {},
         level + "stage 0 object 0 (rower) follows path 0, but path has 0"},
        {"Kill targets report their death", With(&Catalogue::stages, Then("Kill", "/World/Plain")), {},
         level + "stage 1 object 0 (Plain) is a Kill target without NpcHealthManager"},
        {"clips need NpcHealthManager", With(&Catalogue::stages, Then("Secure", "/World/BareClips")), {},
         level + "stage 1 object 0 (BareClips) has clips but no NpcHealthManager"},
        {"clips need Eating", With(&Catalogue::stages, Then("Kill", "/World/Clips")), {},
         level + "stage 1 object 0 (Clips) has no \"Eating\" clip"},
        {"an animal per menu index", Catalogue{}, {3, 10}, "Playerlist has 1 animals, but the menus offer 3"},
        {"an empty animal entry", With(&Catalogue::playerlist, R"(["/Gator", null])"), {}, "Playerlist entry 1 is empty"},
        {"no more levels than buttons", Catalogue{}, {1, 0}, "mode 0 (\"Shore\"): 1 levels, but the level panel shows 0"},
        {"a time limit per level", With(&Catalogue::times, "[]"), {}, level + "no time limit in timeToCompleteLevels"},
        {"an animal's clips", With(&Catalogue::gatorClips, R"(["idle", "walk", "run", "swim", "Attack", "Eat", "Death", "Kick", "Up"])"), {},
         "Playerlist entry 0 (Gator) has no \"swim_idle\" clip"},
        {"an animal that gets up", With(&Catalogue::gatorGetsUp, R"({"target": "/Gator", "component": "AlligatorController", "operation": "up"})"), {},
         "Playerlist entry 0 (Gator): its DamageGiver.onRevived does not call its own AlligatorController._downstate"},
        {"toFade set", With(&Catalogue::fade, "null"), {}, "toFade is not set"},
        {"toFade shown", With(&Catalogue::fade, R"("/HUD/Hidden")"), {}, "toFade is not active when the level starts"},
        {"toFade over the screen", With(&Catalogue::fadeObject, R"("sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false)"), {},
         "toFade does not cover the whole screen"},
        {"toFade lets touches through", With(&Catalogue::fadeObject, R"("anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image")"), {},
         "toFade catches touches (its raycastTarget is set)"},
    };
    for (const BrokenRule& c : table) {
        SCOPED_TRACE(c.rule);
        // Runs before the first case too, so that each case loads its scene from the same start.
        Restart();
        EXPECT_EQ(Check(c.catalogue, c.limits), std::vector<std::string>{c.line});
    }
}

// The shipped play scene keeps every rule, for every animal the menu's animal panel offers.
TEST_F(CatalogueRules, TheShippedPlaySceneBreaksNoRule) {
    LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    CatalogueLimits limits;
    ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("MainMenu")));
    // Takes the longest AllPlayers among the panels found, so Playerlist is held to the menu that
    // offers most. The panels belong to MainMenu, so they have to be read before GamePlay is
    // loaded.
    for (const PlayerSelection_mine* panel : FindObjectsOfType<PlayerSelection_mine>(true))
        limits.animals = std::max(limits.animals, static_cast<int>(panel->AllPlayers.size()));
    ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
    Step(1);
    const GameManager_Mine* level = GameManager_Mine::instance.get().get();
    ASSERT_NE(level, nullptr);
    // The numbers of modes and levels are pinned separately, because a play scene that had lost
    // some could still keep every rule; the sound catalogue above has one of each.
    ASSERT_EQ(level->modes.size(), 3u);
    for (const Mode& m : level->modes) EXPECT_EQ(m.AllLevels.size(), 10u) << m.name;
    EXPECT_EQ(CheckCatalogue(*level, TimeController::Instance.get().get(), limits), std::vector<std::string>{});
}

}  // namespace
}  // namespace sj::test
