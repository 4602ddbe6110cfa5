#include "game/level/place_reached.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/level/activation_events.h"
#include "platform/core/log.h"
#include "tests/game/level/trigger_scene.h"

namespace sj::test {
namespace {

// The sky call stands for whatever the scene binds: it writes "sky" and its number to the log.
Json SkyCall(int sky) {
    return Json::array({{{"target", "/Level"}, {"component", "GameManager_Mine"}, {"operation", "skyboxOn"}, {"arg", sky}}});
}

// A place at (0, 20) that fires after `hold` seconds, lighting /Sparks; a crate (not the animal)
// that can be pushed in; a stage object that sets the sky when it is shown.
std::vector<ObjectJson> Places(float hold) {
    return {Volume("Place", "Untagged", 0, 20, 6,
                   {ComponentJson("PlaceReached").Set("holdTime", hold).Set("Particles", Json::array({"/Sparks"}))
                        .Set("onReached", SkyCall(1))}),
            ObjectJson("Sparks").Active(false),
            ObjectJson("Crate").At(20, 4.3, 0)
                .With(ComponentJson("Rigidbody").Set("useGravity", false))
                .With(ComponentJson("BoxCollider").Set("size", {1, 1, 1})),
            ObjectJson("Dusk").Active(false).With(ComponentJson("ActivationEvents").Set("onEnable", SkyCall(3)))};
}

class PlaceReachedTest : public TriggerSceneTest {
protected:
    void Load(float hold) {
        LoadScene(TriggerScene(Places(hold)));
        Frames(1);
    }
    long Fired(int sky) const { return std::count(log_.Lines().begin(), log_.Lines().end(), "sky" + std::to_string(sky)); }
    PlaceReached& Place() { return Get<PlaceReached>("/Place"); }
    LogCapture log_;
};

TEST_F(PlaceReachedTest, ReachingThePlaceFiresOnceAndLightsItsParticles) {
    Load(0);
    EXPECT_FALSE(Place().Reached());
    MoveTo(0, 20);
    EXPECT_TRUE(Place().Reached());
    EXPECT_EQ(Fired(1), 1);
    EXPECT_TRUE(Active("/Sparks"));
    MoveTo(0, 0);
    MoveTo(0, 20);
    EXPECT_EQ(Fired(1), 1) << "a place is reached once";
}

TEST_F(PlaceReachedTest, HoldingMeansStayingInsideForTheWholeTime) {
    Load(1);
    MoveTo(0, 20);
    Step(0.7);
    MoveTo(0, 0);  // left too soon: the count starts again
    MoveTo(0, 20);
    Step(0.7);
    EXPECT_EQ(Fired(1), 0);
    Step(0.4);
    EXPECT_EQ(Fired(1), 1);
}

TEST_F(PlaceReachedTest, OnlyThePlayersAnimalCountsVisibleOrNot) {
    Load(0);
    Object("/Crate").transform().SetPosition({0, 4.3f, 20});
    Frames(3);
    EXPECT_EQ(Fired(1), 0) << "something else pushed in is no arrival";
    Object("/Gator").SetTag("Untagged");  // as while invisible
    MoveTo(0, 20);
    EXPECT_EQ(Fired(1), 1);
}

TEST_F(PlaceReachedTest, AnObjectShownCallsItsActivationEventsEachTime) {
    Load(0);
    EXPECT_EQ(Fired(3), 0) << "inactive, nothing";
    Object("/Dusk").SetActive(true);
    EXPECT_EQ(Fired(3), 1);
    Object("/Dusk").SetActive(false);
    Object("/Dusk").SetActive(true);
    EXPECT_EQ(Fired(3), 2);
}

}  // namespace
}  // namespace sj::test
