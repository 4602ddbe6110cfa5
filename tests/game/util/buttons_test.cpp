/*
 * Checks that a button click puts one material on the objects a component lists and on no others.
 * The component starts listening to its button when it first runs, so the test presses once before
 * any frame and once after, and compares materials by address.
 */
#include "game/util/buttons.h"

#include "platform/data/assets.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

class ButtonsTest : public GameTest {};

TEST_F(ButtonsTest, AClickPaintsEveryListedObject) {
    // The list mixes a painted object, a renderer without materials, an object with no renderer
    // and a null entry. Other is left out of the list and must keep its material.
    LoadScene(R"({ "objects": [
      { "name": "Boat", "components": [ { "type": "MeshRenderer", "materials": [ {"asset": "Default-Material"} ] } ] },
      { "name": "Hut", "components": [ { "type": "MeshRenderer" } ] },
      { "name": "Flag" },
      { "name": "Other", "components": [ { "type": "MeshRenderer", "materials": [ {"asset": "Default-Material"} ] } ] },
      { "name": "Paint", "components": [ { "type": "Button" },
          { "type": "Buttons", "Mat": {"asset": "Alligator Skin"}, "PaintObject": [ "/Boat", "/Hut", "/Flag", null ] } ] } ] })");
    Material* const skin = Assets::Find<Material>("Alligator Skin");
    Material* const plain = Assets::Find<Material>("Default-Material");
    // Flag must not be passed in, since it has no MeshRenderer and the result is dereferenced
    // unchecked.
    auto material = [&](const char* name) { return Object(std::string("/") + name).GetComponent<MeshRenderer>()->sharedMaterial(); };

    Object("/Paint").GetComponent<Button>()->Press();  // before it first ran: not listening yet
    EXPECT_EQ(material("Boat"), plain);
    Frames(1);
    Object("/Paint").GetComponent<Button>()->Press();
    EXPECT_EQ(material("Boat"), skin);
    EXPECT_EQ(material("Hut"), skin);
    EXPECT_EQ(material("Other"), plain);
}

}  // namespace
}  // namespace sj::test
