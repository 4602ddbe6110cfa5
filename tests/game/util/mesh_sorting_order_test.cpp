/*
 * Checks that MeshSortingOrder sets its object's renderer to order 1000, replacing the scene's
 * value, and does so again after a reactivation.
 */
#include "game/util/mesh_sorting_order.h"

#include "platform/render/mesh_renderer.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

class MeshSortingOrderTest : public GameTest {};

TEST_F(MeshSortingOrderTest, DrawsOnTopFromCreationAndAgainOnEachEnable) {
    LoadScene(R"({ "objects": [ { "name": "Marker",
        "components": [ { "type": "MeshRenderer", "sortingOrder": 3 }, { "type": "MeshSortingOrder" } ] },
        { "name": "Bare", "components": [ { "type": "MeshSortingOrder" } ] } ] })");
    GameObject& marker = Object("/Marker");
    MeshRenderer& r = *marker.GetComponent<MeshRenderer>();
    EXPECT_EQ(r.sortingOrder, 1000);
    // Overwriting the order first means the second 1000 can only come from the object being
    // enabled again.
    r.sortingOrder = 5;
    marker.SetActive(false);
    marker.SetActive(true);
    EXPECT_EQ(r.sortingOrder, 1000);
    Frames(2);  // an object without a renderer is left alone
}

}  // namespace
}  // namespace sj::test
