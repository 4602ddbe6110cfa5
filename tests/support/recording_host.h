#pragma once
// An application host that only remembers what the game asked of it, so that tests can check
// quit requests, opened addresses, the target frame rate and the display sleep setting.
#include <string>
#include <vector>

#include "platform/core/application.h"

namespace sj::test {

class RecordingHost : public AppHost {
public:
    int quits = 0;
    std::vector<std::string> urls;
    int sleepTimeout = 0;
    int targetFrameRate = 0;
    void Quit() override { ++quits; }
    void OpenURL(const std::string& url) override { urls.push_back(url); }
    void SetSleepTimeout(int t) override { sleepTimeout = t; }
    void SetTargetFrameRate(int f) override { targetFrameRate = f; }
};

}  // namespace sj::test
