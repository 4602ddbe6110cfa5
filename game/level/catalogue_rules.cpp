/*
 * Walks the scene's modes, levels, stages and stage objects and collects one line of text per
 * broken rule. CheckCatalogue only reads the scene: small helpers build the place names and answer
 * the questions about single objects. The walk goes on after a finding, so one run can report many
 * of them. The list of animals belongs to no mode and is checked last.
 */
#include "game/level/catalogue_rules.h"

#include <algorithm>

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/level/trigger_events.h"
#include "game/npc/npc_health_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/simple_path_follower.h"

namespace sj {
namespace {

// A negative level names the mode alone. The bounds test lets a level index without an entry still
// be printed by its number.
std::string Where(int mode, const Mode& m, int level) {
    std::string s = "mode " + std::to_string(mode);
    if (level < 0) return s + " (\"" + m.name + "\")";
    s += " level " + std::to_string(level);
    if (level < static_cast<int>(m.AllLevels.size())) s += " (\"" + m.AllLevels[level].name + "\")";
    return s;
}

std::string Stage(int stage, int object) {
    return "stage " + std::to_string(stage) + " object " + std::to_string(object);
}

// Empty clip slots are skipped; without the test of c a null entry would be dereferenced.
bool HasClip(const Animation& clips, const std::string& name) {
    return std::any_of(clips.clips.begin(), clips.clips.end(), [&](const Ref<AnimationClip>& c) { return c && c->name == name; });
}

// A finish zone reports its reaching as the stage's kill.
bool IsFinishZone(const GameObject& o) { return o.CompareTag("Finish") && o.GetComponent<TriggerEvents>(); }

}  // namespace

std::vector<std::string> CheckCatalogue(const GameManager_Mine& gm, const TimeController* timer,
                                        const CatalogueLimits& limits) {
    std::vector<std::string> out;
    auto say = [&](const std::string& where, const std::string& what) { out.push_back(where + ": " + what); };
    const int paths = static_cast<int>(gm.path.size());
    for (int m = 0; m < static_cast<int>(gm.modes.size()); ++m) {
        const Mode& mode = gm.modes[m];
        const int levels = static_cast<int>(mode.AllLevels.size());
        // Null both when the list is too short and when its entry is empty, so one test covers the
        // two cases.
        const GameObject* modeObject = m < static_cast<int>(gm.ModePrefab.size()) ? gm.ModePrefab[m].get() : nullptr;
        if (!modeObject) say(Where(m, mode, -1), "no scene object in ModePrefab");
        if (levels > limits.levelButtons)
            say(Where(m, mode, -1), std::to_string(levels) + " levels, but the level panel shows " +
                                        std::to_string(limits.levelButtons));
        for (int l = 0; l < levels; ++l) {
            const Level& level = mode.AllLevels[l];
            const std::string where = Where(m, mode, l);
            if (l >= static_cast<int>(mode.PlayerSpawnPionts.size()) || !mode.PlayerSpawnPionts[l])
                say(where, "no player spawn point in PlayerSpawnPionts");
            // The level manager takes the child by level index, so the order of the children must
            // match AllLevels. A missing mode object was reported above and is not repeated for
            // its levels.
            const Transform* levelObject = modeObject ? modeObject->transform().GetChild(l) : nullptr;
            if (modeObject && !levelObject) say(where, "the mode's scene object has no child for this level");
            if (level.All.empty()) {
                say(where, "no stages");
                // The checks below read All[0], which an empty list does not have.
                continue;
            }
            // Children are matched to objects by index: 3 children for 5 objects leave objects 3
            // and 4 without a spawn point.
            const auto& first = level.All[0].AsociatedObjects;
            if (levelObject && levelObject->childCount() < static_cast<int>(first.size()))
                say(where, "the level object has " + std::to_string(levelObject->childCount()) + " children for " +
                               std::to_string(first.size()) + " first-stage objects (one spawn point each)");
            for (int s = 0; s < static_cast<int>(level.All.size()); ++s) {
                const Objective& stage = level.All[s];
                for (int i = 0; i < static_cast<int>(stage.AsociatedObjects.size()); ++i) {
                    const GameObject* o = stage.AsociatedObjects[i].AObject.get();
                    if (!o) {
                        say(where, Stage(s, i) + " has no AObject");
                        continue;
                    }
                    const auto* health = o->GetComponent<NpcHealthManager>();
                    // A Kill stage ends by counting reports, so a target that can send none would
                    // keep the count from running out.
                    if (stage.type == ObjectiveTypes::Kill && !health && !IsFinishZone(*o))
                        say(where, Stage(s, i) + " (" + o->name() + ") is a Kill target without NpcHealthManager");
                    if (const auto* clips = o->GetComponent<Animation>()) {
                        // The level manager sets the speed of the "Eating" clip on first-stage
                        // copies that have clips and health, dolphins excepted.
                        if (!health) say(where, Stage(s, i) + " (" + o->name() + ") has clips but no NpcHealthManager");
                        else if (!health->isDolphin && !HasClip(*clips, "Eating"))
                            say(where, Stage(s, i) + " (" + o->name() + ") has no \"Eating\" clip");
                    }
                    // Paths are handed out by InitObjeiveMech, which copies first-stage objects
                    // only, so the path rules do not apply to later stages.
                    if (s != 0) continue;
                    if (o->GetComponent<PathFollower>() && paths == 0)
                        say(where, Stage(s, i) + " (" + o->name() + ") follows a path, but path is empty");
                    // The simple follower takes the path at the level's own index, so 4 paths
                    // serve levels 0 to 3.
                    if (o->GetComponent<SimplePathFollower>() && l >= paths)
                        say(where, Stage(s, i) + " (" + o->name() + ") follows path " + std::to_string(l) +
                                       ", but path has " + std::to_string(paths));
                }
            }
            if (timer && l >= static_cast<int>(timer->timeToCompleteLevels.size()))
                say(where, "no time limit in timeToCompleteLevels");
        }
    }
    if (static_cast<int>(gm.Playerlist.size()) < limits.animals)
        out.push_back("Playerlist has " + std::to_string(gm.Playerlist.size()) + " animals, but the menus offer " +
                      std::to_string(limits.animals));
    // An empty entry passes the size test, yet PlayerCreate would find no animal in it.
    for (int a = 0; a < static_cast<int>(gm.Playerlist.size()); ++a)
        if (!gm.Playerlist[a]) out.push_back("Playerlist entry " + std::to_string(a) + " is empty");
    return out;
}

}  // namespace sj
