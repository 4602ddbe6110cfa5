/*
 * Checks which texture the model wears after its animal is activated, for a range of saved
 * choices. Each run stores a choice, registers the game content, loads a one-animal scene and
 * activates the animal, which starts out inactive. The worn texture is then compared by pointer
 * with the asset of the expected name.
 */
#include "game/player/skin_applier.h"

#include <string>

#include "game/content/content.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A play animal as the play scene holds it: inactive until chosen, its skin on the model's
// first material, the applier on the animal's top object.
constexpr const char* kAnimal = R"({"objects": [
  {"name": "Crocodile", "active": false,
   "components": [{"type": "SkinApplier", "animalIndex": 1, "matIndx": 0,
                   "list": [{"asset": "Crocodile Hide 0"}, {"asset": "Crocodile Hide 1"}, {"asset": "Crocodile Hide 2"}]}],
   "children": [{"name": "Model",
                 "components": [{"type": "MeshRenderer", "materials": [{"asset": "Default-Material"}, {"asset": "Details"}]}]}]}]})";

class Skins : public GameTest {
protected:
    const Texture* Worn() { return Get<Renderer>("/Crocodile/Model").materialAt(0)->mainTexture.get(); }
};

TEST_F(Skins, TheChosenSkinIsWornOnceTheAnimalIsActivated) {
    struct Case {
        int saved;  // -1: none saved
        const char* worn;
        bool logged;
    };
    // The list holds three skins, so 0 to 2 are valid: 8 is taken as 2 and -4 as 0, both with a
    // log line, while a missing key gives skin 0 silently.
    for (const Case c : {Case{-1, "Crocodile Hide 0", false}, Case{2, "Crocodile Hide 2", false},
                         Case{1, "Crocodile Hide 1", false}, Case{8, "Crocodile Hide 2", true},
                         Case{-4, "Crocodile Hide 0", true}}) {
        SCOPED_TRACE(c.saved);
        Restart();
        Prefs::Close();
        if (c.saved != -1) Prefs::SetInt("Materials1", c.saved);
        RegisterGameContent();
        LogCapture log;
        LoadScene(kAnimal);
        Object("/Crocodile").SetActive(true);
        Frames(1);
        EXPECT_EQ(Worn(), Assets::Find<Texture>(c.worn));
        EXPECT_EQ(log.Contains("Saved Materials1"), c.logged);
    }
}

TEST_F(Skins, AnotherAnimalsChoiceChangesNothing) {
    // The animal has animalIndex 1 and so goes by Materials1; were this key read instead, skin 2
    // would be worn.
    Prefs::SetInt("Materials0", 2);
    RegisterGameContent();
    LoadScene(kAnimal);
    Object("/Crocodile").SetActive(true);
    Frames(1);
    EXPECT_EQ(Worn(), Assets::Find<Texture>("Crocodile Hide 0"));
}

}  // namespace
}  // namespace sj::test
