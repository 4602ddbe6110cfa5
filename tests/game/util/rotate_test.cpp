#include "game/util/rotate.h"

#include "tests/game/util/scene_fixture.h"

namespace sj::test {
namespace {

class RotateTest : public SceneFixture {};

// About its own up axis, in the negative sense, by speed x frame time.
TEST_F(RotateTest, TurnsByMinusSpeedTimesFrameTimeAboutItsOwnUp) {
    AddScene("Beach", R"({ "objects": [ { "name": "Coin", "transform": { "rotation": [30, 0, 10] },
        "components": [ { "type": "Rotate", "speed": 90 } ] } ] })");
    Boot("Beach");
    engine->time().maximumDeltaTime = 1;  // let one frame be half a second
    Transform& t = One("Coin").transform();
    const Quaternion before = t.rotation();
    engine->Frame(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), before * Quaternion::AngleAxis(-45, Vector3::up())), 0, 0.01);
    engine->Frame(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), before * Quaternion::AngleAxis(-90, Vector3::up())), 0, 0.01);
}

}  // namespace
}  // namespace sj::test
