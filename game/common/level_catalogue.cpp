/*
 * Describes the catalogue's enum and records to the registry by field name, so that authored data
 * can fill them. The quoted names are the keys the data uses: a member may be renamed here, but
 * its string must stay as the data spells it.
 */
#include "game/common/level_catalogue.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace sj {

// The flag exists for its initialiser, which runs the registrations during static initialisation.
static const bool registered = [] {
    // These numbers repeat the enum's own values by hand, so change both together.
    RegisterEnum<ObjectiveTypes>("ObjectiveTypes", {{"Secure", 0}, {"Kill", 1}, {"Rescue", 2}});
    RegisterRecord<AssociatedObject>("AssociatedObject", [](auto& r) {
        r.Field("DisableOnNext", &AssociatedObject::DisableOnNext);
        r.Field("AObject", &AssociatedObject::AObject);
        r.Field("SpawnPoint", &AssociatedObject::SpawnPoint);
    });
    RegisterRecord<Objective>("Objective", [](auto& r) {
        r.Field("type", &Objective::type);
        r.Field("AsociatedObjects", &Objective::AsociatedObjects);
    });
    RegisterRecord<Level>("Level", [](auto& r) {
        r.Field("name", &Level::name);
        r.Field("All", &Level::All);
        r.Field("MissionStatement", &Level::MissionStatement);
        r.Field("Levelobj", &Level::Levelobj);
        r.Field("isNPCs", &Level::isNPCs);
        r.Field("consumeHealth", &Level::consumeHealth);
    });
    RegisterRecord<Mode>("Mode", [](auto& r) {
        r.Field("name", &Mode::name);
        r.Field("AllLevels", &Mode::AllLevels);
        r.Field("PlayerSpawnPionts", &Mode::PlayerSpawnPionts);
    });
    return true;
}();

}  // namespace sj
