#pragma once
// The rules the play scene's level catalogue keeps, which the level manager relies on without
// checking: a scene object per mode with a child per level, a child per first-stage object in
// each level object, a spawn point per level, at least one stage, the paths that path followers
// get, an animal for every index the menus offer, a death report from every Kill-stage object
// (its NpcHealthManager, or a finish zone's count), and health and an "Eating" clip on every
// object that has clips. Also: no mode has more levels than the level panel shows, the
// countdown has a time limit at every level index, every playable animal has the clips its
// controller plays, `toFade` is there, shown when play begins, over the whole screen and letting
// touches through, and every navigation agent a level places (its own objects, its stages'
// objects where they appear, the people of NPCsParent) starts on the navigation mesh (the mesh
// of the scene as loaded). Each broken rule is one line naming the mode and level, e.g.
// `mode 1 level 3 ("The big herd"): ...`.
#include <string>
#include <vector>

namespace sj {

class GameManager_Mine;
class TimeController;

struct CatalogueLimits {
    int animals = 1;       // animal indices the menus can choose: 0 .. animals - 1
    int levelButtons = 10; // level buttons per mode on the level panel
};

// `timer` may be null (no time-limit rule then). Empty when every rule holds.
std::vector<std::string> CheckCatalogue(const GameManager_Mine& level, const TimeController* timer,
                                        const CatalogueLimits& limits);

}  // namespace sj
