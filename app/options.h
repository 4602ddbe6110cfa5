#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace sj {

struct Options {
    bool help = false;
    bool headless = false;
    bool checkScenes = false;
    bool levelReport = false;
    int reportMode = -1;      // --level-report --mode N: that mode only
    int reportAnimal = -1;    // --level-report --animal N: that animal only
    std::string chart;        // --level-report --chart FILE.svg: the report as a picture
    std::string scene;        // first scene; empty: the first of the build list
    std::string prefsPath;    // empty: the player's data directory
    std::string assetsDir;    // empty: the project's assets
    std::string script;
    std::string record;       // --record FILE: write a replay of the run when it ends
    std::string replay;       // --replay FILE: play one again
    bool replayWindowed = false;  // the replay was recorded in a window (its advert card is shown)
    std::string screenshot;
    std::string adsMode;      // filled, unfilled, flaky
    std::uint64_t seed = 1;
    std::optional<DateTime> clock;  // pinned local date and time; nothing: the system clock
    int frames = -1;          // run this many frames, then quit
    int windowWidth = 1280, windowHeight = 720;
    std::vector<std::string> prefsCommand;  // the words after "prefs"
    bool isPrefsCommand = false;
};

// Parses argv[1..]; on a bad argument returns nothing and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();
// Screenshots are PNG only: the name says so (".png", any case).
bool HasPngName(const std::string& path);

}  // namespace sj
