#include "app/options.h"

#include <cctype>
#include <charconv>

namespace sj {

const char* Usage() {
    return "Usage: swampjaw [options]\n"
           "       swampjaw [--prefs FILE] prefs list|get KEY|set-int KEY N|set-float KEY X|set-text KEY TEXT\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window\n"
           "  --scene NAME        start on this scene of the build list\n"
           "  --prefs FILE        the saved-progress store (default: $XDG_DATA_HOME/swampjaw/prefs.db)\n"
           "  --assets DIR        scenes and templates (default: the game's own)\n"
           "  --seed N            seed of the random numbers (default 1)\n"
           "  --ads MODE          advert stand-ins: filled, unfilled or flaky\n"
           "  --clock TIME        pin the local clock (2026-12-24T10:00[:ss][+hh:mm]); scripts move it\n"
           "  --script FILE       play the commands of FILE; exit 0 if every expectation held\n"
           "  --frames N          run N frames of 1/60 s of game time, then quit\n"
           "  --window WxH        window size (default 1280x720)\n"
           "  --screenshot FILE   write a PNG (FILE ends in .png) after the script or the frames\n"
           "  --check-scenes      validate every scene and template, then exit\n"
           "  --level-report      play every level with the autopilot, print a table; exit 1 if one is not won\n"
           "  --mode N            with --level-report: that mode only\n"
           "  --help              this text\n";
}

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool HasPngName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // "--screenshot --headless" is a missing value, not a file named "--headless"; an
            // empty word ("--prefs ''") is no value either.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) {
                error = args[i] + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "prefs") {
            o.isPrefsCommand = true;
            // Global flags may still follow the subcommand's words.
            for (++i; i < args.size(); ++i) {
                if (args[i] == "--prefs") {
                    if (!value(o.prefsPath)) return std::nullopt;
                    continue;
                }
                o.prefsCommand.push_back(args[i]);
            }
            break;
        }
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.checkScenes = true;
        } else if (a == "--level-report") {
            o.levelReport = true;
        } else if (a == "--mode") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.reportMode) || o.reportMode < 0) {
                error = "--mode takes a mode number from 0, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (!HasPngName(o.screenshot)) {
                error = "--screenshot writes a PNG: the file name must end in .png, not \"" + o.screenshot + "\"";
                return std::nullopt;
            }
        } else if (a == "--ads") {
            if (!value(o.adsMode)) return std::nullopt;
            if (o.adsMode != "filled" && o.adsMode != "unfilled" && o.adsMode != "flaky") {
                error = "--ads takes filled, unfilled or flaky, not \"" + o.adsMode + "\"";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            o.clock = DateTime::Parse(v);
            if (!o.clock) {
                error = "--clock takes a local date and time such as 2026-12-24T10:00 (optionally :ss and +hh:mm), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
                !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64 ||
                o.windowWidth > 16384 || o.windowHeight > 16384) {
                error = "--window takes WIDTHxHEIGHT (for example 1280x720), not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.reportMode >= 0 && !o.levelReport) {
        error = "--mode goes with --level-report";
        return std::nullopt;
    }
    return o;
}

}  // namespace sj
