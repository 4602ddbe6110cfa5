/*
 * Keeps a table with one row per model, holding its names, its material and a function that builds
 * its geometry, and looks rows up by mesh name. The table holds builders, not meshes, so reading
 * the list builds nothing; geometry is made when a row's function is called. The lookup runs that
 * function anew on each matching call and returns the result by value.
 */
#include "game/content/model_list.h"

#include "game/content/models.h"

namespace sj {

// The rows are set up on the first call and live until the program ends, so the reference stays
// valid. Each builder is a plain function pointer, so a lambda here can't capture; seeds and sizes
// have to be written into its body.
const std::vector<GameModel>& GameModels() {
    // Creatures draw sub-mesh 0 with their skin and 1 with the details; props take their vertex
    // colours as they are.
    static const std::vector<GameModel> models = {
        {"Alligator", "alligator", "Alligator Skin", true, [] { return AlligatorModel(); }},
        {"Deer", "deer", "Default-Material", true, [] { return DeerModel(); }},
        {"Boar", "boar", "Default-Material", true, [] { return BoarModel(); }},
        {"Person 0", "person_0", "Default-Material", true, [] { return PersonModel(PersonLookFromSeed(0)); }},
        {"Person 1", "person_1", "Default-Material", true, [] { return PersonModel(PersonLookFromSeed(1)); }},
        {"Person 2", "person_2", "Default-Material", true, [] { return PersonModel(PersonLookFromSeed(2)); }},
        {"Person 3", "person_3", "Default-Material", true, [] { return PersonModel(PersonLookFromSeed(3)); }},
        {"Boat", "boat", "Default-Material", false, [] { return BoatModel(); }},
        {"Palm 0", "palm_0", "Default-Material", false, [] { return PalmModel(0); }},
        {"Palm 1", "palm_1", "Default-Material", false, [] { return PalmModel(1); }},
        {"Palm 2", "palm_2", "Default-Material", false, [] { return PalmModel(2); }},
        {"Hut", "hut", "Default-Material", false, [] { return HutModel(); }},
        {"Rock 0", "rock_0", "Default-Material", false, [] { return RockModel(0); }},
        {"Rock 1", "rock_1", "Default-Material", false, [] { return RockModel(1); }},
        {"Rock 2", "rock_2", "Default-Material", false, [] { return RockModel(2); }},
        {"Bush", "bush", "Default-Material", false, [] { return BushModel(1); }},
        {"Jetty", "jetty", "Default-Material", false, [] { return JettyModel(12); }},
        {"Cypress 0", "cypress_0", "Default-Material", false, [] { return CypressModel(0); }},
        {"Cypress 1", "cypress_1", "Default-Material", false, [] { return CypressModel(1); }},
        {"Reeds", "reeds", "Default-Material", false, [] { return ReedsModel(3); }},
    };
    return models;
}

ModelData GameModelData(const std::string& mesh) {
    for (const GameModel& m : GameModels())
        if (m.mesh == mesh) {
            ModelData model = m.make();
            // Builders set a general name, so all four people come back as "Person"; this gives
            // each the name it was asked for, such as "Person 2".
            model.name = mesh;
            return model;
        }
    return {};
}

}  // namespace sj
