/*
 * Checks that the rig takes over its target's exact position within one frame, with no easing,
 * while keeping its own rotation.
 */
#include "game/player/move_camera_to_character.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

class MoveCameraToCharacterTest : public GameTest {};

TEST_F(MoveCameraToCharacterTest, KeepsTheRigOnTheTargetEveryFrame) {
    LoadScene(R"({ "objects": [
      { "name": "Gator", "transform": { "position": [3, 4.3, -2] } },
      { "name": "Rig", "transform": { "rotation": [0, 30, 0] },
        "components": [ { "type": "MoveCameraToCharacter", "Target": "/Gator" } ] } ] })");
    Transform& rig = Object("/Rig").transform();
    Frames(1);
    EXPECT_EQ(rig.position(), Vector3(3, 4.3f, -2));
    // A jump of about 17 m: a follower that eased towards the target would still be on its way
    // after one frame.
    Object("/Gator").transform().SetPosition({-7, 4.3f, 12});
    Frames(1);
    EXPECT_EQ(rig.position(), Vector3(-7, 4.3f, 12));
    EXPECT_NEAR(rig.eulerAngles().y, 30, 1e-3);  // only the position follows
}

}  // namespace
}  // namespace sj::test
