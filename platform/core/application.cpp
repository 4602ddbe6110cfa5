/*
 * Passes the game's requests about the application on to the current engine and its AppHost.
 * Application::OpenURL checks an address before a host sees it; the hosts themselves don't check,
 * so calls should come through there. Frame rate and sleep settings are stored on the engine and
 * then sent to the host, so reading them back works even with a host that ignores them.
 */
#include "platform/core/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
// In a browser the address opens in a new tab, which the page cannot reach back through.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#else
// POSIX leaves this for the program to declare; it hands our environment on to the spawned opener.
extern char** environ;
#endif

namespace sj {

std::string WebAddressProblem(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t start = lower.rfind("https://", 0) == 0 ? 8 : (lower.rfind("http://", 0) == 0 ? 7 : 0);
    if (start == 0) return "only http and https addresses are opened";
    if (url.size() == start) return "it names no host";
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u == ' ') return "it has a space in it (write it as %20)";
        if (u < 0x20 || u == 0x7F) return "it has a control character in it";
    }
    return "";
}

bool IsWebAddress(const std::string& url) { return WebAddressProblem(url).empty(); }

void HeadlessHost::OpenURL(const std::string& url) { Log::Info("Open URL: " + url); }

void DesktopHost::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
#ifdef __EMSCRIPTEN__
    OpenInNewTab(url.c_str());
#else
    // The argument list must end in a null pointer; the casts only satisfy the spawn call's older
    // signature, which doesn't alter the strings.
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("Could not start xdg-open to open " + url);
        return;
    }
    // xdg-open hands over to the browser and exits; reap it and any earlier ones without waiting.
    static std::vector<pid_t> openers;
    openers.push_back(pid);
    // With WNOHANG, waitpid gives 0 while the child still runs, so that pid stays for a later
    // call; a reaped child or an error gives non-zero and is dropped.
    std::erase_if(openers, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
#endif
}

void Application::Quit() {
    Log::Info("Quit requested");
    Engine& e = Engine::Current();
    e.RequestQuit();
    e.host().Quit();
}

void Application::OpenURL(const std::string& url) {
    if (const std::string problem = WebAddressProblem(url); !problem.empty()) {
        Log::Warning("Refused to open \"" + url + "\": " + problem);
        return;
    }
    Engine::Current().host().OpenURL(url);
}

int Application::targetFrameRate() { return Engine::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) {
    Engine& e = Engine::Current();
    e.targetFrameRate = fps;
    e.host().SetTargetFrameRate(fps);
}

int Screen::sleepTimeout() { return Engine::Current().sleepTimeout; }
void Screen::SetSleepTimeout(int value) {
    Engine& e = Engine::Current();
    e.sleepTimeout = value;
    e.host().SetSleepTimeout(value);
}
int Screen::width() { return Engine::Current().screenWidth; }
int Screen::height() { return Engine::Current().screenHeight; }
ScreenInsets Screen::insets() { return Engine::Current().screenInsets; }
void Screen::SetInsets(ScreenInsets insets) { Engine::Current().screenInsets = insets; }

}  // namespace sj
