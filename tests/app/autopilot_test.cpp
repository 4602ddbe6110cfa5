// The autopilot's steering: what it does with the joystick for where the goal lies.
#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "platform/core/math.h"

namespace sj {
namespace {

// One row: a target and the stick expected for it. steersWithMouseX false means only that mouseX
// is not positive.
struct SteerCase {
    const char* what;
    Vector3 target;  // the animal stands at the origin facing +z
    float vertical, horizontal;
    bool steersWithMouseX;
};

// The bearing picks the expected manner: 10 across and 1 ahead, about 84 degrees, turns on the
// spot; 2 across and 10 ahead, about 11 degrees, walks while turning.
TEST(Autopilot, SteersTowardTheGoalAsAPlayerWould) {
    const SteerCase cases[] = {
        {"far ahead: runs", {0, 0, 20}, 1.0f, 0, false},
        {"near ahead: walks up to it", {0, 0, 3}, 0.6f, 0, false},
        {"behind: turns on the spot", {0, 0, -10}, 0, 0, false},
        {"far right: turns right on the spot", {10, 0, 1}, 0, 1, false},
        {"far left: turns left on the spot", {-10, 0, 1}, 0, -1, false},
        {"a little right: walks and turns", {2, 0, 10}, 0.5f, 1, false},
        {"a little left: walks and turns", {-2, 0, 10}, 0.5f, -1, false},
        {"barely right, far: runs steering with the touch axis", {0.5f, 0, 20}, 1.0f, 0, true},
        {"height does not matter", {0, 30, 20}, 1.0f, 0, false},
    };
    for (const SteerCase& c : cases) {
        const Autopilot::Stick s = Autopilot::Steer({0, 0, 0}, {0, 0, 1}, c.target);
        EXPECT_FLOAT_EQ(s.vertical, c.vertical) << c.what;
        // The row is recognised by how its text begins, so rewording it changes the check. Either
        // turning direction passes, and its horizontal value in the table is not compared.
        if (std::string(c.what).rfind("behind", 0) == 0)
            EXPECT_NE(s.horizontal, 0) << c.what;
        else
            EXPECT_FLOAT_EQ(s.horizontal, c.horizontal) << c.what;
        EXPECT_EQ(s.mouseX > 0, c.steersWithMouseX) << c.what;
    }
}

TEST(Autopilot, OnTheSpotItLetsGo) {
    // The positions differ in height alone, so the distance along the ground is zero.
    const Autopilot::Stick s = Autopilot::Steer({1, 4.3f, 1}, {0, 0, 1}, {1, 0, 1});
    EXPECT_EQ(s.vertical, 0);
    EXPECT_EQ(s.horizontal, 0);
}

}  // namespace
}  // namespace sj
