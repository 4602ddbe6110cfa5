#pragma once
// The level catalogue: modes of levels of objective stages, authored as data of the play scene
// (GameManager_Mine.modes). Plain records; the level manager writes only Level.Levelobj and the
// first stage's AssociatedObject.SpawnPoint at run time.
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sj {

class GameObject;
class Transform;

enum class ObjectiveTypes { Secure = 0, Kill = 1, Rescue = 2 };

struct AssociatedObject {
    bool DisableOnNext = false;
    Ref<GameObject> AObject;    // first stage: the template copied at SpawnPoint; later: the placed object
    Ref<Transform> SpawnPoint;
};

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
};

struct Level {
    std::string name;
    std::vector<Objective> All;  // the stages, in playing order
    std::string MissionStatement;
    Ref<GameObject> Levelobj;
    bool isNPCs = false;
    float consumeHealth = 0;
};

struct Mode {
    std::string name;
    std::vector<Level> AllLevels;
    std::vector<Ref<Transform>> PlayerSpawnPionts;  // one per level
};

}  // namespace sj
