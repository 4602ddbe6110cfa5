#pragma once
// A settings.json of the test's own, used while it lives. Settings come from a file, not the
// environment: SDL's audio thread reads the environment, and changing it meanwhile is a data race.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/services/settings.h"

namespace sj::test {

class SettingsFile {
public:
    explicit SettingsFile(const std::string& name)
        : path_(::testing::TempDir() + name + "_settings_" + std::to_string(getpid()) + ".json") {
        Write("{}");
        Settings::UseFile(path_);
    }
    ~SettingsFile() {
        Settings::UseFile("");
        std::remove(path_.c_str());
    }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    void Write(const std::string& json) const { std::ofstream(path_) << json; }

private:
    std::string path_;
};

}  // namespace sj::test
