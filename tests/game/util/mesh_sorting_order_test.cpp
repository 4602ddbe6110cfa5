#include "game/util/mesh_sorting_order.h"

#include "platform/render/mesh_renderer.h"
#include "tests/game/util/scene_fixture.h"

namespace sj::test {
namespace {

class MeshSortingOrderTest : public SceneFixture {};

TEST_F(MeshSortingOrderTest, DrawsOnTopFromCreationAndAgainOnEachEnable) {
    AddScene("Beach", R"({ "objects": [ { "name": "Marker",
        "components": [ { "type": "MeshRenderer", "sortingOrder": 3 }, { "type": "MeshSortingOrder" } ] },
        { "name": "Bare", "components": [ { "type": "MeshSortingOrder" } ] } ] })");
    Boot("Beach");
    GameObject& marker = One("Marker");
    MeshRenderer& r = *marker.GetComponent<MeshRenderer>();
    EXPECT_EQ(r.sortingOrder, 1000);
    r.sortingOrder = 5;
    marker.SetActive(false);
    marker.SetActive(true);
    EXPECT_EQ(r.sortingOrder, 1000);
    Frames(2);  // an object without a renderer is left alone
}

}  // namespace
}  // namespace sj::test
