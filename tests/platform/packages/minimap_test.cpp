/*
 * Moves objects about the world, runs frames and reads back where a minimap puts their icons. The
 * fixture supplies the map, the player and a helper that pairs a world object with an icon. Tests
 * change the map's settings or the objects, then let a frame pass before reading icon positions,
 * because the frame refreshes them. They cover placing and the rim, following and turning with the
 * player, and players, objects and icons that come and go.
 */
#include "packages_fixture.h"

#include <string>
#include <vector>

namespace sj::test {
namespace {

// A 200x200 map: the rim is 100 canvas units from the centre, 50 m at zoom 1, so 2 units a metre.
class MinimapTest : public PackagesTest {
protected:
    MinimapTest() : map(Element("Map", 0, 0, 200, 200).AddComponent<Minimap>()) {
        GameObject& p = GameObject::Create("Player");
        p.transform().SetPosition({100, 3, -40});
        player = &p.transform();
        map.player = *player;
    }
    // A world object at `offset` from the player with its icon on the map.
    RectTransform& Tracked(const std::string& name, const Vector3& offset) {
        GameObject& o = GameObject::Create(name);
        // The offset is applied once, so a later move of the player changes the distance: a boat
        // made 10 m east is 5 m east, 10 units on the map, after the player steps 5 m towards it.
        o.transform().SetPosition(player->position() + offset);
        GameObject& icon = Element(name + "Icon", 0, 0, 8, 8);
        icon.transform().SetParent(&map.transform(), false);
        map.Track(o.transform(), *icon.GetComponent<RectTransform>());
        return *icon.GetComponent<RectTransform>();
    }
    Minimap& map;
    Transform* player = nullptr;
};

TEST_F(MinimapTest, PlacesIconsAroundThePlayerAndHandlesTheRim) {
    struct Case { const char* name; Vector3 offset; float zoom; Minimap::Outside outside; Vector2 at; bool shown; };
    // Zoom multiplies the 2 units a metre: at zoom 2, 10 m east and 5 m north give (40, 20).
    // Height plays no part. 100 m north would be 200 units, so Clamp shortens it to 100 and Hide
    // switches the icon off. Clamping keeps the direction: equal distances north and east give 100
    // / sqrt(2) = 70.7107 on both axes.
    const std::vector<Case> cases = {
        {"east", {10, 0, 0}, 1, Minimap::Outside::Clamp, {20, 0}, true},
        {"south, higher up", {0, 30, -20}, 1, Minimap::Outside::Clamp, {0, -40}, true},
        {"zoomed in", {10, 0, 5}, 2, Minimap::Outside::Clamp, {40, 20}, true},
        {"far north, held on the rim", {0, 0, 100}, 1, Minimap::Outside::Clamp, {0, 100}, true},
        {"far north-east on the rim", {300, 0, 300}, 1, Minimap::Outside::Clamp, {70.7107f, 70.7107f}, true},
        {"far north, hidden", {0, 0, 100}, 1, Minimap::Outside::Hide, {}, false},
        {"bad zoom is 1", {10, 0, 0}, NAN, Minimap::Outside::Hide, {20, 0}, true},
    };
    for (const Case& c : cases) {
        map.zoom = c.zoom;
        map.outside = c.outside;
        RectTransform& icon = Tracked(c.name, c.offset);
        Frames(1);
        EXPECT_EQ(icon.gameObject().activeSelf(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_NEAR(icon.anchoredPosition.x, c.at.x, 1e-3f) << c.name;
            EXPECT_NEAR(icon.anchoredPosition.y, c.at.y, 1e-3f) << c.name;
            // Centred on its spot, measured from the map's centre, whatever the icon's own layout.
            EXPECT_NEAR(ScreenRectOf(icon).center().x, 100 + c.at.x, 1e-3f) << c.name;
        }
        // The name finds the world object, as its icon has "Icon" appended. Untracking switches
        // the icon off within the call, so no frame is run before the check.
        map.Untrack(GameObject::Find(c.name)->transform());
        EXPECT_FALSE(icon.gameObject().activeSelf()) << c.name;
    }
    EXPECT_EQ(map.trackedCount(), 0);
}

TEST_F(MinimapTest, FollowsThePlayerAndTurnsWithItsHeading) {
    RectTransform& boat = Tracked("Boat", {10, 0, 0});
    player->Translate({5, 0, 0}, Space::World);
    Frames(1);
    EXPECT_NEAR(boat.anchoredPosition.x, 10, 1e-4f);
    EXPECT_NEAR(boat.anchoredPosition.y, 0, 1e-4f);

    map.rotateWithPlayer = true;
    player->SetForward(Vector3::right());  // facing the boat: it is straight ahead, up the map
    Frames(1);
    EXPECT_NEAR(boat.anchoredPosition.x, 0, 1e-4f);
    EXPECT_NEAR(boat.anchoredPosition.y, 10, 1e-4f);
    player->Rotate({0, 35, 0});
    // Asked directly with no frame after the turn, so the answer has to come from the player's
    // heading at the moment of the call.
    const Vector2 side = map.MapPoint(player->position() + player->right() * 10);
    EXPECT_NEAR(side.x, 20, 1e-3f);  // the player's right is the map's right
    EXPECT_NEAR(side.y, 0, 1e-3f);
}

TEST_F(MinimapTest, PlayerArrivingLaterAndObjectsGoing) {
    GameObject& arrow = Element("PlayerArrow", 30, 30, 8, 8);
    arrow.transform().SetParent(&map.transform(), false);
    map.playerIcon = arrow.GetComponent<RectTransform>();
    RectTransform& deer = Tracked("Deer", {0, 0, 10});
    RectTransform& other = Tracked("Other", {0, 0, -10});
    map.player = nullptr;  // the level has not made its animal yet
    Frames(1);
    EXPECT_FALSE(deer.gameObject().activeSelf());
    EXPECT_FALSE(arrow.activeSelf());
    map.player = *player;
    Frames(1);
    EXPECT_TRUE(deer.gameObject().activeSelf());
    EXPECT_TRUE(arrow.activeSelf());
    // The arrow was laid out at (30, 30), so zero shows that the map moved it to the centre.
    EXPECT_EQ(arrow.GetComponent<RectTransform>()->anchoredPosition, Vector2::zero());

    Destroy(*GameObject::Find("Deer"));  // eaten
    Frames(2);
    // Only the world object was destroyed; its icon lives on, switched off, so the reference is
    // still valid.
    EXPECT_FALSE(deer.gameObject().activeSelf());
    EXPECT_EQ(map.trackedCount(), 1);

    // Tracking again swaps the icon; a destroyed icon drops its entry.
    GameObject& spare = Element("Spare", 0, 0, 8, 8);
    spare.transform().SetParent(&map.transform(), false);
    map.Track(GameObject::Find("Other")->transform(),
              *spare.GetComponent<RectTransform>());
    Frames(1);
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_NEAR(spare.GetComponent<RectTransform>()->anchoredPosition.y, -20, 1e-4f);
    // "Other" itself still exists, so the count reaches 0 through the loss of the icon alone.
    Destroy(spare);
    Frames(2);
    EXPECT_EQ(map.trackedCount(), 0);
}

}  // namespace
}  // namespace sj::test
