/*
 * Pins down which strings pass as an ad mode, an SDK key or a device id, and that a parsed mode's
 * name gives back the same text.
 */
#include "platform/services/ad_settings.h"
#include "services_fixture.h"

namespace sj::test {
namespace {

TEST(AdsModeTest, ParsesTheThreeNamesOnly) {
    const std::vector<std::pair<std::string, std::optional<AdsMode>>> cases = {
        {"filled", AdsMode::Filled}, {"unfilled", AdsMode::Unfilled}, {"flaky", AdsMode::Flaky},
        {"Filled", std::nullopt},    {"", std::nullopt},              {"flaky ", std::nullopt},
    };
    for (const auto& [text, mode] : cases) {
        EXPECT_EQ(ParseAdsMode(text), mode) << text;
        if (mode) {
            EXPECT_EQ(AdsModeName(*mode), text);
        }
    }
}

TEST(AdsModeTest, SettingShapes) {
    // 40 + 40 + 6 = 86 characters; the next two cases fail on length (85) and on the hyphen.
    EXPECT_TRUE(IsSdkKey(std::string(40, 'a') + std::string(40, '_') + "012345"));
    EXPECT_FALSE(IsSdkKey(std::string(85, 'a')));
    EXPECT_FALSE(IsSdkKey(std::string(85, 'a') + "-"));
    EXPECT_TRUE(IsDeviceUuid("123e4567-e89b-12d3-a456-426614174000"));
    // Still 36 characters long, so a length check alone would accept it.
    EXPECT_FALSE(IsDeviceUuid("123e4567e89b-12d3-a456-426614174000-"));
    EXPECT_FALSE(IsDeviceUuid("123e4567-e89b-12d3-a456-42661417400g"));
}

}  // namespace
}  // namespace sj::test
