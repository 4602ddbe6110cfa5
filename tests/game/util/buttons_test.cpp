#include "game/util/buttons.h"

#include "platform/data/assets.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "tests/game/util/scene_fixture.h"

namespace sj::test {
namespace {

class ButtonsTest : public SceneFixture {};

TEST_F(ButtonsTest, AClickPaintsEveryListedObject) {
    AddScene("Shop", R"({ "objects": [
      { "name": "Boat", "components": [ { "type": "MeshRenderer", "materials": [ {"asset": "Default-Material"} ] } ] },
      { "name": "Hut", "components": [ { "type": "MeshRenderer" } ] },
      { "name": "Flag" },
      { "name": "Other", "components": [ { "type": "MeshRenderer", "materials": [ {"asset": "Default-Material"} ] } ] },
      { "name": "Paint", "components": [ { "type": "Button" },
          { "type": "Buttons", "Mat": {"asset": "Alligator Skin"}, "PaintObject": [ "/Boat", "/Hut", "/Flag", null ] } ] } ] })");
    Boot("Shop");
    Material* const skin = Assets::Find<Material>("Alligator Skin");
    Material* const plain = Assets::Find<Material>("Default-Material");
    auto material = [&](const char* name) { return One(name).GetComponent<MeshRenderer>()->sharedMaterial(); };

    One("Paint").GetComponent<Button>()->Press();  // before it first ran: not listening yet
    EXPECT_EQ(material("Boat"), plain);
    Frames(1);
    One("Paint").GetComponent<Button>()->Press();
    EXPECT_EQ(material("Boat"), skin);
    EXPECT_EQ(material("Hut"), skin);
    EXPECT_EQ(material("Other"), plain);
}

}  // namespace
}  // namespace sj::test
