#include "game/level/catalogue_rules.h"

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/menus/player_selection_mine.h"
#include "platform/core/engine.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// A stage of `type` with `targets`.
Json Stage(const char* type, const Json& targets) { return {{"type", type}, {"AsociatedObjects", targets}}; }
Json Targets(std::initializer_list<Json> objects) {
    Json out = Json::array();
    for (const Json& o : objects) out.push_back({{"AObject", o}});
    return out;
}
const Json kVictim = {{"template", "victim"}};

// One mode of one level, sound as it stands; each case of the table breaks one rule.
struct Catalogue {
    Json modePrefab = Json::array({"/Levels/M0"});
    Json levelChildren = Json::array({{{"name", "T0"}}});  // spawn points of the first stage's objects
    Json spawns = Json::array({"/Spawns/S0"});
    // A victim, then a finish zone (a Kill stage's report without NpcHealthManager), then a place.
    Json stages = Json::array({Stage("Kill", Targets({kVictim})), Stage("Kill", Targets({"/World/Finish"})),
                               Stage("Secure", Targets({"/World/Plain"}))});
    Json path = Json::array();
    Json playerlist = Json::array({"/Gator"});
    Json times = Json::array({60});
};

std::string Scene(const Catalogue& c) {
    const Json level = {{"name", "First"}, {"MissionStatement", "Go"}, {"All", c.stages}};
    const Json mode = {{"name", "Shore"}, {"PlayerSpawnPionts", c.spawns}, {"AllLevels", Json::array({level})}};
    const auto clips = [](const char* name, const ComponentJson& health) {
        return ObjectJson(name).With(ComponentJson("Animation")).With(health);
    };
    return SceneJson()
        .Add(ObjectJson("GameManager").With(ComponentJson("GameManager_Mine").Set("ModePrefab", c.modePrefab)
                                                .Set("Playerlist", c.playerlist).Set("path", c.path)
                                                .Set("modes", Json::array({mode}))))
        .Add(ObjectJson("Timer").With(ComponentJson("TimeController").Set("timeToCompleteLevels", c.times)))
        .Add(ObjectJson("Levels")
                 .Child(ObjectJson("M0").Child(ObjectJson("L0").Active(false).Set("children", c.levelChildren)))
                 .Child(ObjectJson("Bare")))
        .Add(ObjectJson("Spawns").Child(ObjectJson("S0")))
        .Add(ObjectJson("Gator").Active(false))
        .Add(ObjectJson("Route").With(ComponentJson("WaypointPath")))
        .Add(ObjectJson("World").Active(false)
                 .Child(ObjectJson("Finish").Tag("Finish").With(ComponentJson("TriggerEvents")))
                 .Child(ObjectJson("Plain"))
                 .Child(clips("Clips", ComponentJson("NpcHealthManager")))
                 .Child(clips("Dolphin", ComponentJson("NpcHealthManager").Set("isDolphin", true)))
                 .Child(ObjectJson("BareClips").With(ComponentJson("Animation"))))
        .Text();
}

class CatalogueRules : public GameTest {
protected:
    std::vector<std::string> Check(const Catalogue& c, const CatalogueLimits& limits = {}) {
        AddTemplate("victim", R"({"name": "victim", "components": [{"type": "NpcHealthManager"}]})");
        AddTemplate("walker", R"({"name": "walker", "components": [{"type": "PathFollower"}, {"type": "NpcHealthManager"}]})");
        AddTemplate("rower", R"({"name": "rower", "components": [{"type": "SimplePathFollower"}, {"type": "NpcHealthManager"}]})");
        LoadScene(Scene(c));
        return CheckCatalogue(Get<GameManager_Mine>("/GameManager"), &Get<TimeController>("/Timer"), limits);
    }
};

Json Kill(const Json& object) { return Json::array({Stage("Kill", Targets({object}))}); }

// A victim's Kill stage, then a stage of `type` with `object` of the scene.
Json Then(const char* type, const std::string& object) {
    return Json::array({Stage("Kill", Targets({kVictim})), Stage(type, Targets({object}))});
}

TEST_F(CatalogueRules, ASoundCatalogueBreaksNoRule) {
    Catalogue c;
    c.path = Json::array({"/Route"});
    c.stages = Json::array({Stage("Kill", Targets({{{"template", "walker"}}, {{"template", "rower"}}})),
                            Stage("Kill", Targets({"/World/Finish", "/World/Dolphin"}))});
    c.levelChildren = Json::array({{{"name", "T0"}}, {{"name", "T1"}}, {{"name", "Extra"}}});
    EXPECT_EQ(Check(c), std::vector<std::string>{});
}

struct BrokenRule {
    const char* rule;
    Catalogue catalogue;
    CatalogueLimits limits;
    std::string line;  // the one line expected
};

Catalogue With(Json Catalogue::*field, Json value) {
    Catalogue c;
    c.*field = std::move(value);
    return c;
}

TEST_F(CatalogueRules, EachBrokenRuleNamesItsModeAndLevel) {
    const std::string level = "mode 0 level 0 (\"First\"): ";
    const BrokenRule table[] = {
        {"ModePrefab per mode", With(&Catalogue::modePrefab, Json::array()), {}, "mode 0 (\"Shore\"): no scene object in ModePrefab"},
        {"a child per level", With(&Catalogue::modePrefab, Json::array({"/Levels/Bare"})), {},
         level + "the mode's scene object has no child for this level"},
        {"a child per first-stage object", With(&Catalogue::levelChildren, Json::array()), {},
         level + "the level object has 0 children for 1 first-stage objects (one spawn point each)"},
        {"a spawn point per level", With(&Catalogue::spawns, Json::array()), {}, level + "no player spawn point in PlayerSpawnPionts"},
        {"at least one stage", With(&Catalogue::stages, Json::array()), {}, level + "no stages"},
        {"paths for path followers", With(&Catalogue::stages, Kill({{"template", "walker"}})), {},
         level + "stage 0 object 0 (walker) follows a path, but path is empty"},
        {"a path at the level's index", With(&Catalogue::stages, Kill({{"template", "rower"}})), {},
         level + "stage 0 object 0 (rower) follows path 0, but path has 0"},
        {"Kill targets report their death", With(&Catalogue::stages, Then("Kill", "/World/Plain")), {},
         level + "stage 1 object 0 (Plain) is a Kill target without NpcHealthManager"},
        {"clips need NpcHealthManager", With(&Catalogue::stages, Then("Secure", "/World/BareClips")), {},
         level + "stage 1 object 0 (BareClips) has clips but no NpcHealthManager"},
        {"clips need Eating", With(&Catalogue::stages, Then("Kill", "/World/Clips")), {},
         level + "stage 1 object 0 (Clips) has no \"Eating\" clip"},
        {"an animal per menu index", Catalogue{}, {3, 10}, "Playerlist has 1 animals, but the menus offer 3"},
        {"an empty animal entry", With(&Catalogue::playerlist, Json::array({"/Gator", nullptr})), {}, "Playerlist entry 1 is empty"},
        {"no more levels than buttons", Catalogue{}, {1, 0}, "mode 0 (\"Shore\"): 1 levels, but the level panel shows 0"},
        {"a time limit per level", With(&Catalogue::times, Json::array()), {}, level + "no time limit in timeToCompleteLevels"},
    };
    for (const BrokenRule& c : table) {
        SCOPED_TRACE(c.rule);
        Restart();
        EXPECT_EQ(Check(c.catalogue, c.limits), std::vector<std::string>{c.line});
    }
}

// The shipped play scene keeps every rule, for every animal the menu's animal panel offers.
TEST_F(CatalogueRules, TheShippedPlaySceneBreaksNoRule) {
    LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    CatalogueLimits limits;
    ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("MainMenu")));
    for (const PlayerSelection_mine* panel : FindObjectsOfType<PlayerSelection_mine>(true))
        limits.animals = std::max(limits.animals, static_cast<int>(panel->AllPlayers.size()));
    ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
    Step(1);
    const GameManager_Mine* level = GameManager_Mine::instance.get().get();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->modes.size(), 3u);
    for (const Mode& m : level->modes) EXPECT_EQ(m.AllLevels.size(), 10u) << m.name;
    EXPECT_EQ(CheckCatalogue(*level, TimeController::Instance.get().get(), limits), std::vector<std::string>{});
}

}  // namespace
}  // namespace sj::test
