#include "game/level/target_markers.h"

#include <gtest/gtest.h>

#include "game/npc/npc_health_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/level/play_scene.h"

namespace sj::test {
namespace {

class TargetMarkersTest : public PlaySceneTest {
protected:
    TargetMarkers& Markers() { return Get<TargetMarkers>("/Canvas/Map"); }
    // The marks on the map now: shown copies of the two templates.
    std::vector<RectTransform*> ShownMarks() {
        std::vector<RectTransform*> out;
        for (Transform* child : Get<Transform>("/Canvas/Map").children())
            if (child->gameObject().activeSelf() && child->gameObject().name() != "You")
                out.push_back(child->gameObject().GetComponent<RectTransform>());
        return out;
    }
    NpcHealthManager& Victim() { return *FindObjectOfType<NpcHealthManager>(); }
};

TEST_F(TargetMarkersTest, EachTargetOfTheStageIsMarkedUntilItIsCaught) {
    Play(0, 1);  // one victim, then two boats
    Step(0.5);
    EXPECT_TRUE(ShownMarks().empty()) << "nothing is marked under the mission text";
    BeginPlay();
    Step(0.5);
    ASSERT_EQ(Markers().targetsMarked(), 1);
    ASSERT_EQ(ShownMarks().size(), 1u);
    // The victim stands behind and to the left of the animal's spawn: so does its mark.
    const Vector2 at = ShownMarks()[0]->anchoredPosition;
    EXPECT_LT(at.x, 0);
    EXPECT_LT(at.y, 0);

    Victim().AplyDamage(100);
    Level().EnemyKilled();  // what a tagged victim reports
    Step(0.5);
    EXPECT_EQ(Markers().targetsMarked(), 0) << "a caught target loses its mark";
    Step(2.5);  // the stage switch behind the fade
    EXPECT_EQ(Markers().targetsMarked(), 2) << "the boats of the next stage";
    EXPECT_EQ(ShownMarks().size(), 2u);
}

TEST_F(TargetMarkersTest, APlaceIsMarkedWhileNothingIsLeftToCatch) {
    Play(0, 2);  // reach the gate, then one boat
    BeginPlay();
    Step(2.5);  // the gate comes up behind the opening fade
    EXPECT_EQ(Markers().placesMarked(), 2) << "the gate: the first stage places a copy and shows the scene's own";
    EXPECT_EQ(Markers().targetsMarked(), 0);
    Level().Progressed();
    Step(2.5);
    EXPECT_EQ(Markers().placesMarked(), 0) << "with a target to catch, places wait";
    EXPECT_EQ(Markers().targetsMarked(), 1);
    EXPECT_EQ(ShownMarks().size(), 1u);
}

TEST_F(TargetMarkersTest, APinStandsOverEachTargetInViewWhileTheHudIsUp) {
    Play(0, 1);  // the victim stands 10 m ahead of the camera
    BeginPlay();
    Step(0.5);
    RectTransform* pin = nullptr;
    for (Transform* child : Get<Transform>("/Canvas/Pins").children())
        if (child->gameObject().activeSelf()) pin = child->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(pin, nullptr);
    EXPECT_NEAR(pin->anchorMin.x, 0.5f, 0.01f);
    EXPECT_GT(pin->anchorMin.y, 0.5f) << "over the target's head, above the middle of the view";

    Get<Transform>("/Camera").Rotate({0, 180, 0});  // looking away
    Frames(1);
    EXPECT_FALSE(pin->gameObject().activeSelf());
    Get<Transform>("/Camera").Rotate({0, 180, 0});
    Frames(1);
    EXPECT_TRUE(pin->gameObject().activeSelf());

    Hud().ClearUi();  // a panel over the hunt: the map goes, and the pins with it
    Frames(1);
    EXPECT_FALSE(Active("/Canvas/Pins"));
    Hud().ShowUi();
    Frames(1);
    EXPECT_TRUE(Active("/Canvas/Pins"));
}

}  // namespace
}  // namespace sj::test
