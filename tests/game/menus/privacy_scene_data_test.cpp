// The shipped consent scene, as its data is checked: the screen's references are required, so a
// scene that drops one is refused with the place to fix, instead of a blank screen at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/data/scene_loader.h"

namespace sj {
namespace {

std::string ShippedPrivacyScene() {
    std::ifstream in(SWAMPJAW_ASSETS_DIR "/scenes/Privacy.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PreparedScene Prepare(const std::string& text) {
    return PrepareSceneText(SceneFiles::Directory(SWAMPJAW_ASSETS_DIR), "scenes/Privacy.json", text);
}

// "line:column" of the '{' that opens the entry holding `key` (the PrivacyPolicy component).
std::string EntryStart(const std::string& text, const std::string& key) {
    const std::size_t open = text.rfind('{', text.find(key));
    const std::size_t lineStart = text.rfind('\n', open) + 1;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(open), '\n');
    return std::to_string(line) + ":" + std::to_string(open - lineStart + 1);
}

TEST(PrivacySceneData, ShipsWithBothScreensSet) {
    const PreparedScene p = Prepare(ShippedPrivacyScene());
    EXPECT_TRUE(p.ok()) << p.ErrorText();
}

TEST(PrivacySceneData, AMissingPanelIsAnErrorAtTheComponentsEntry) {
    std::string text = ShippedPrivacyScene();
    const std::string key = "\"PrivacyPnl\"";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    // Drop the key, its value and its comma: the rest of the entry stays as it was.
    text.erase(at, text.find(',', at) + 1 - at);
    const PreparedScene p = Prepare(text);
    ASSERT_EQ(p.errors().size(), 1u) << p.ErrorText();
    EXPECT_EQ(p.errors()[0].ToString(), "scenes/Privacy.json:" + EntryStart(text, "\"type\": \"PrivacyPolicy\"") +
                                            ": /PrivacyPolicy: PrivacyPolicy.PrivacyPnl: a required GameObject "
                                            "reference is not given");
}

TEST(PrivacySceneData, ANullSplashIsAnError) {
    std::string text = ShippedPrivacyScene();
    const std::string value = "\"/Canvas/Splash\"";
    const std::size_t at = text.find(value);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, value.size(), "null");
    const PreparedScene p = Prepare(text);
    ASSERT_EQ(p.errors().size(), 1u) << p.ErrorText();
    EXPECT_NE(p.errors()[0].ToString().find(": /PrivacyPolicy: PrivacyPolicy.SplashScreen: a required GameObject "
                                            "reference cannot be null"),
              std::string::npos)
        << p.ErrorText();
}

}  // namespace
}  // namespace sj
