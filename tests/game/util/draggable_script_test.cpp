/*
 * Drags a crate about with injected pointer input and checks where it ends up. Each gesture is a
 * down, move and up sent through one helper, which runs frames after every event so that the
 * script can react before the next. Drag results are read back as screen points, whose x and y are
 * pixels and whose z is the distance from the camera.
 */
#include "game/util/draggable_script.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A crate 10 m in front of the camera, at the middle of the 1280 x 720 screen.
constexpr const char* kBeach = R"({ "objects": [
  { "name": "Camera", "tag": "MainCamera", "transform": { "position": [0, 2, -10] },
    "components": [ { "type": "Camera" } ] },
  { "name": "Crate", "transform": { "position": [0, 2, 0] },
    "components": [ { "type": "BoxCollider", "size": [1, 1, 1] }, { "type": "Rigidbody", "useGravity": false },
                    { "type": "DraggableScript" } ] },
  { "name": "Rock", "transform": { "position": [4, 2, 0] },
    "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] } ] })";

class DraggableScriptTest : public GameTest {
protected:
    void SetUp() override {
        LoadScene(kBeach);
        Frames(2);
    }
    Vector3 CrateOnScreen() { return Camera::main()->WorldToScreenPoint(Object("/Crate").transform().position()); }
    void Pointer(PointerPhase phase, Vector2 at) {
        ASSERT_TRUE(Input::InjectPointer(phase, at, pointer));
        Frames(2);
    }
    int pointer = kMousePointer;
};

TEST_F(DraggableScriptTest, TheGrabbedPointStaysUnderThePointerAtTheSameDistance) {
    // The second pass starts from wherever the first one dropped the crate, which is why the start
    // point is measured again inside the loop.
    for (const int id : {kMousePointer, 0}) {  // the mouse, then a finger
        SCOPED_TRACE(id);
        pointer = id;
        const Vector3 start = CrateOnScreen();
        // With this offset the centre should move by exactly the pointer's travel, to start.x +
        // 120. A drag that snapped the centre to the pointer would land at start.x + 128 and miss
        // the 0.5 pixel tolerance.
        const Vector2 grab(start.x + 8, start.y - 5);  // off the crate's centre
        Pointer(PointerPhase::Down, grab);
        Pointer(PointerPhase::Move, {grab.x + 120, grab.y + 60});
        Vector3 now = CrateOnScreen();
        EXPECT_NEAR(now.x, start.x + 120, 0.5);
        EXPECT_NEAR(now.y, start.y + 60, 0.5);
        EXPECT_NEAR(now.z, start.z, 1e-3);  // the distance in front of the camera

        Pointer(PointerPhase::Up, {grab.x + 120, grab.y + 60});
        const Vector3 released = CrateOnScreen();
        Pointer(PointerPhase::Move, {grab.x - 200, grab.y});  // no longer held: it stays
        now = CrateOnScreen();
        EXPECT_NEAR(now.x, released.x, 1e-3);
        EXPECT_NEAR(now.y, released.y, 1e-3);
    }
}

TEST_F(DraggableScriptTest, APressBesideItOrOnAnotherObjectMovesNothing) {
    const Vector3 start = Object("/Crate").transform().position();
    const Vector3 rock = Camera::main()->WorldToScreenPoint(Object("/Rock").transform().position());
    for (const Vector2 at : {Vector2(rock.x, rock.y), Vector2(50, 50)}) {
        Pointer(PointerPhase::Down, at);
        // The pointer passes over the crate at the middle of the screen while pressed, so a press
        // that began elsewhere must not pick it up on the way.
        Pointer(PointerPhase::Move, {640, 360});
        Pointer(PointerPhase::Up, {640, 360});
        EXPECT_NEAR(Vector3::Distance(Object("/Crate").transform().position(), start), 0, 1e-4);
    }
}

}  // namespace
}  // namespace sj::test
