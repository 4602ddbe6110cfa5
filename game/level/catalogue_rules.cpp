/*
 * Walks the level catalogue and gathers broken rules as lines of text, without stopping at the
 * first. CheckCatalogue goes from modes to levels to stages to objects, then over the animals, the
 * NPCs and the fade image; the helpers above it build the place names for a message or add the
 * lines for one kind of thing. It changes nothing in the scene, and its indices must be reckoned
 * just as GameManager_Mine reckons them in play.
 */
#include "game/level/catalogue_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/level/game_manager_mine.h"
#include "game/level/time_controller.h"
#include "game/level/trigger_events.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/simple_path_follower.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sj {
namespace {

// A negative level stands for the mode as a whole. The level's name is added only when the index
// is within AllLevels, so an index past the end still gives a usable line.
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

// Null entries in the clip list are passed over, and the name must match exactly, case included.
bool HasClip(const Animation& clips, const std::string& name) {
    return std::any_of(clips.clips.begin(), clips.clips.end(), [&](const Ref<AnimationClip>& c) { return c && c->name == name; });
}

// A finish zone reports its reaching as the stage's kill.
bool IsFinishZone(const GameObject& o) { return o.CompareTag("Finish") && o.GetComponent<TriggerEvents>(); }

// Every navigation agent in `o` that would not start on the mesh with `o` placed at `at`
// (null: where it stands).
void AgentsOffMesh(const GameObject& o, const Transform* at, const std::function<void(const std::string&)>& say) {
    for (const NavMeshAgent* agent : o.GetComponentsInChildren<NavMeshAgent>(true)) {
        Vector3 p = agent->transform().position();
        // Carries the agent's offset within `o` over to `at`, where the copy will stand: with no
        // turn or scaling, an agent 2 units along z from `o` is tested 2 units along z from the
        // spawn point.
        if (at) p = at->TransformPoint(o.transform().InverseTransformPoint(p));
        if (!agent->CanStartAt(p))
            say(agent->gameObject().name() + " is not on the navigation mesh at (" + std::to_string(int(std::lround(p.x))) +
                ", " + std::to_string(int(std::lround(p.z))) + ")");
    }
}

// The full-screen image of the stage switch: there, shown when play begins (the opening fade
// does not show it), over the whole screen, and letting touches through to the controls.
void CheckFade(const Image* fade, std::vector<std::string>& out) {
    if (!fade) {
        out.push_back("toFade is not set");
        return;
    }
    // The whole hierarchy is tested, so an image that is switched on under an inactive parent is
    // reported as well.
    if (!fade->gameObject().activeInHierarchy()) out.push_back("toFade is not active when the level starts");
    const auto* rect = fade->GetComponent<RectTransform>();
    // Anchors at (0, 0) and (1, 1) tie the image to its parent's corners, and sizeDelta is then
    // what it adds to the parent's size; a negative value, such as -20, would leave a strip
    // uncovered.
    if (!rect || rect->anchorMin != Vector2{0, 0} || rect->anchorMax != Vector2{1, 1} || rect->sizeDelta.x < 0 ||
        rect->sizeDelta.y < 0)
        out.push_back("toFade does not cover the whole screen");
    if (fade->raycastTarget) out.push_back("toFade catches touches (its raycastTarget is set)");
}

// A playable animal plays the controller's clips: a missing one freezes it in its last pose.
void CheckAnimal(int index, const GameObject& animal, std::vector<std::string>& out) {
    const std::string who = "Playerlist entry " + std::to_string(index) + " (" + animal.name() + ")";
    const auto* clips = animal.GetComponentInChildren<Animation>(true);
    if (!clips) {
        out.push_back(who + " has no clips");
        return;
    }
    for (const char* clip : AlligatorController::kClips)
        if (!HasClip(*clips, clip)) out.push_back(who + " has no \"" + clip + "\" clip");
    // Getting up when a revive brings it back.
    const auto* damage = animal.GetComponent<DamageGiver>();
    // The target must be this very animal: a binding that still points at another entry of
    // Playerlist does not count.
    const auto getsUp = [&](const EventCall& c) {
        return c.target.get() == &animal && c.component == "AlligatorController" && c.operation == "_downstate";
    };
    // The null test comes first, so a missing DamageGiver gives the same line and onRevived is not
    // read.
    if (!damage || !std::any_of(damage->onRevived.calls.begin(), damage->onRevived.calls.end(), getsUp))
        out.push_back(who + ": its DamageGiver.onRevived does not call its own AlligatorController._downstate");
}

}  // namespace

// Parallel lists run in step: mode m has its scene object at ModePrefab[m], level l its spawn at
// PlayerSpawnPionts[l] and its object at child l, and first-stage object i its spawn at that
// object's child i. A short list or an empty slot is reported, and the walk goes on where it can.
std::vector<std::string> CheckCatalogue(const GameManager_Mine& gm, const TimeController* timer,
                                        const CatalogueLimits& limits) {
    std::vector<std::string> out;
    auto say = [&](const std::string& where, const std::string& what) { out.push_back(where + ": " + what); };
    const int paths = static_cast<int>(gm.path.size());
    for (int m = 0; m < static_cast<int>(gm.modes.size()); ++m) {
        const Mode& mode = gm.modes[m];
        const int levels = static_cast<int>(mode.AllLevels.size());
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
            // Stays null without a mode object, so one missing mode object is reported once and
            // not again for each of its levels.
            const Transform* levelObject = modeObject ? modeObject->transform().GetChild(l) : nullptr;
            if (modeObject && !levelObject) say(where, "the mode's scene object has no child for this level");
            // The code below reads All[0], so a level without stages ends here.
            if (level.All.empty()) {
                say(where, "no stages");
                continue;
            }
            const auto& first = level.All[0].AsociatedObjects;
            // Only too few children break the rule: 3 children for 5 objects are reported, 5
            // children for 3 objects are not.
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
                    // The manager counts every object of a Kill stage in Enemies, so one that
                    // cannot report its death would keep that count above zero.
                    if (stage.type == ObjectiveTypes::Kill && !health && !IsFinishZone(*o))
                        say(where, Stage(s, i) + " (" + o->name() + ") is a Kill target without NpcHealthManager");
                    // InitObjeiveMech sets the speed of the "Eating" clip on first-stage copies
                    // that have health and are not dolphins, so the clip has to be there.
                    if (const auto* clips = o->GetComponent<Animation>()) {
                        if (!health) say(where, Stage(s, i) + " (" + o->name() + ") has clips but no NpcHealthManager");
                        else if (!health->isDolphin && !HasClip(*clips, "Eating"))
                            say(where, Stage(s, i) + " (" + o->name() + ") has no \"Eating\" clip");
                    }
                    // The first stage's objects are copied to their spawn points; later ones are where they stand.
                    const Transform* spawn = s == 0 && levelObject ? levelObject->GetChild(i) : nullptr;
                    AgentsOffMesh(*o, spawn, [&](const std::string& what) { say(where, Stage(s, i) + ": " + what); });
                    // Paths are handed out only to the copies made for the first stage, so later
                    // stages skip the two rules below.
                    if (s != 0) continue;
                    if (o->GetComponent<PathFollower>() && paths == 0)
                        say(where, Stage(s, i) + " (" + o->name() + ") follows a path, but path is empty");
                    // A simple follower takes the path at the level's own index: level 3 needs at
                    // least 4 paths.
                    if (o->GetComponent<SimplePathFollower>() && l >= paths)
                        say(where, Stage(s, i) + " (" + o->name() + ") follows path " + std::to_string(l) +
                                       ", but path has " + std::to_string(paths));
                }
            }
            if (levelObject)
                AgentsOffMesh(levelObject->gameObject(), nullptr, [&](const std::string& what) { say(where, what); });
            // Limits are looked up by level index alone, whichever mode the level belongs to.
            if (timer && l >= static_cast<int>(timer->timeToCompleteLevels.size()))
                say(where, "no time limit in timeToCompleteLevels");
        }
    }
    if (static_cast<int>(gm.Playerlist.size()) < limits.animals)
        out.push_back("Playerlist has " + std::to_string(gm.Playerlist.size()) + " animals, but the menus offer " +
                      std::to_string(limits.animals));
    for (int a = 0; a < static_cast<int>(gm.Playerlist.size()); ++a) {
        if (!gm.Playerlist[a]) out.push_back("Playerlist entry " + std::to_string(a) + " is empty");
        else CheckAnimal(a, *gm.Playerlist[a], out);
    }
    // NPCsParent may be left unset, and that alone adds no line.
    if (gm.NPCsParent)
        AgentsOffMesh(*gm.NPCsParent, nullptr, [&](const std::string& what) { out.push_back("NPCsParent: " + what); });
    CheckFade(gm.toFade.get(), out);
    return out;
}

}  // namespace sj
