// The consent screen on every shape of screen: its title, text and three buttons stand on the
// card, clear of its edges, so that a tall phone shows a tidy card and not buttons hanging off it.
#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "tests/support/game_test.h"
#include "tests/support/screen_shapes.h"

namespace sj::test {
namespace {

class PrivacyLayout : public GameTest, public testing::WithParamInterface<ScreenShape> {};

TEST_P(PrivacyLayout, EverythingStandsOnTheCard) {
    SetScreen(engine(), GetParam());
    LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    Frames(2);
    ASSERT_TRUE(Active("/Canvas/PrivacyPanel/Card"));
    const Rect card = ScreenRectOf(Object("/Canvas/PrivacyPanel/Card"));
    for (const char* name : {"Title", "Body", "PolicyButton", "QuitButton", "ContinueButton"}) {
        const Rect r = ScreenRectOf(Object(std::string("/Canvas/PrivacyPanel/") + name));
        EXPECT_GE(r.xMin(), card.xMin()) << name;
        EXPECT_LE(r.xMax(), card.xMax()) << name;
        EXPECT_GE(r.yMin(), card.yMin()) << name;
        EXPECT_LE(r.yMax(), card.yMax()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrivacyLayout, testing::ValuesIn(kScreenShapes),
                         [](const testing::TestParamInfo<ScreenShape>& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace sj::test
