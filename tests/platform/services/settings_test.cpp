/*
 * Checks how settings lookups behave when the JSON file is malformed, is a directory, cannot be
 * opened or holds empty values. The tests put a file at the fixture's own path, point the static
 * Settings at it with UseFile, then look up keys and compare the results and the log. The chosen
 * path outlives a test, so TearDown replaces it before deleting the file.
 */
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace sj {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void TearDown() override {
        Settings::UseFile("");
        std::filesystem::remove_all(path_);
    }
    std::string Write(const std::string& text) {
        // Removing first matters after a file was left with mode 0: it could not be opened for
        // writing, but it can still be unlinked.
        std::filesystem::remove_all(path_);
        std::ofstream(path_, std::ios::binary) << text;
        return path_;
    }
    // One file per process: test runs in other trees share the temporary directory.
    const std::string path_ = testing::TempDir() + "/settings_test_" + std::to_string(getpid()) + ".json";
};

TEST_F(SettingsFile, AFileThatCannotBeUsedIsOneLineAndTheDefaults) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Positions are line:column counted from 1: oops follows two spaces on the third line, and
    // column 45 is the opening quote of the repeated key. Valid entries ahead of the error are not
    // salvaged.
    const Case cases[] = {
        {"{\n  \"privacy_policy_url\": \"https://a.example\",\n  oops\n}", "is not valid JSON at 3:3"},
        {"[\"privacy_policy_url\"]", "is not a JSON object"},
        {"{\"privacy_policy_url\": \"https://a.example\", \"privacy_policy_url\": \"https://b.example\"}",
         "is not valid JSON at 1:45 (duplicate key \"privacy_policy_url\")"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        Settings::UseFile(path);
        // Capture starts after UseFile, so the one expected line has to come from the lookup.
        LogCapture log;
        EXPECT_EQ(Settings::Get("privacy_policy_url", "default"), "default") << c.text;
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_NE(log.Lines()[0].find("Settings file " + path + " " + c.why), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("the defaults are used"), std::string::npos);
    }
}

TEST_F(SettingsFile, ADirectoryOrAnUnreadableFileIsSaidAndSkipped) {
    const std::string dir = testing::TempDir() + "/settings_dir.json";
    std::filesystem::create_directories(dir);
    Settings::UseFile(dir);
    LogCapture log;
    EXPECT_FALSE(Settings::Find("privacy_policy_url"));
    EXPECT_TRUE(log.Contains("Settings file " + dir + " is a directory"));

    const std::string locked = Write("{\"privacy_policy_url\": \"https://a.example\"}");
    ::chmod(locked.c_str(), 0);
    Settings::UseFile(locked);
    log.Clear();
    const bool readable = std::ifstream(locked).good();  // root reads it anyway
    EXPECT_EQ(Settings::Find("privacy_policy_url").has_value(), readable);
    EXPECT_EQ(log.Contains("cannot be read"), !readable);
}

TEST_F(SettingsFile, AnEmptyValueIsNoValue) {
    Settings::UseFile(Write("{\"privacy_policy_url\": \"\", \"ad_key\": \"k\"}"));
    EXPECT_FALSE(Settings::Find("privacy_policy_url"));
    EXPECT_EQ(Settings::Get("ad_key", ""), "k");
    ::setenv("SWAMPJAW_AD_KEY", "", 1);
    // An empty environment variable does not hide the value from the file.
    EXPECT_EQ(Settings::Get("ad_key", ""), "k");
    ::unsetenv("SWAMPJAW_AD_KEY");
}

}  // namespace
}  // namespace sj
