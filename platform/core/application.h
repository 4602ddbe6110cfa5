#pragma once
// The application around the game: quit, target frame rate, display sleep, web addresses.
// All of it goes through an AppHost, so that tests can watch what the game asked for
// (tests/support/recording_host.h).
#include <string>

namespace sj {

class AppHost {
public:
    virtual ~AppHost() = default;
    virtual void Quit() {}
    virtual void OpenURL(const std::string& url) = 0;  // already checked: http or https only
    virtual void SetSleepTimeout(int) {}
    virtual void SetTargetFrameRate(int) {}
};

// Windowless runs: a web address is only logged.
class HeadlessHost : public AppHost {
public:
    void OpenURL(const std::string& url) override;
};

// A desktop: the system's opener (xdg-open) is spawned with an argument vector, never a shell.
class DesktopHost : public AppHost {
public:
    void OpenURL(const std::string& url) override;
};

// True for an absolute http or https address without spaces or control characters.
bool IsWebAddress(const std::string& url);
// Why an address is not one ("" when it is): the scheme, a missing host, a space, a control character.
std::string WebAddressProblem(const std::string& url);

class Application {
public:
    static void Quit();
    static void OpenURL(const std::string& url);  // anything but http/https is refused with a log line
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// Pixels at the screen's edges that the game's own screens keep clear of: a phone's notch, the
// advert banner's strip.
struct ScreenInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    // The size of the screen the game draws on (the virtual screen when headless).
    static int width();
    static int height();
    // What lies inside the insets is the safe area; canvases that fit it lay out there.
    static ScreenInsets insets();
    static void SetInsets(ScreenInsets insets);
};

}  // namespace sj
