#include "game/util/rotate.h"

#include "tests/support/game_test.h"

namespace sj::test {
namespace {

class RotateTest : public GameTest {};

// About its own up axis, in the negative sense, by speed x frame time.
TEST_F(RotateTest, TurnsByMinusSpeedTimesFrameTimeAboutItsOwnUp) {
    LoadScene(R"({ "objects": [ { "name": "Coin", "transform": { "rotation": [30, 0, 10] },
        "components": [ { "type": "Rotate", "speed": 90 } ] } ] })");
    engine().time().maximumDeltaTime = 1;  // let one frame be half a second
    Transform& t = Object("/Coin").transform();
    const Quaternion before = t.rotation();
    engine().Frame(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), before * Quaternion::AngleAxis(-45, Vector3::up())), 0, 0.01);
    engine().Frame(0.5);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), before * Quaternion::AngleAxis(-90, Vector3::up())), 0, 0.01);
}

}  // namespace
}  // namespace sj::test
