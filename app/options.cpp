/*
 * Turns the words of the command line into an Options, or into an error text at the first word
 * that does not do. ParseOptions walks the words with the cursor in Words, looks each flag up in
 * kFlags and calls its reader, which moves the cursor on when it takes a value. The word "prefs"
 * hands the rest of the line to ReadPrefsCommand. Rules between flags are checked after the walk,
 * so the order in which flags are given does not matter to them.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace sj {

// Written by hand apart from kFlags and the defaults in Options: a new flag or a changed default
// has to be entered here as well.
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
           "  --animal N          with --level-report: that playable animal only\n"
           "  --chart FILE        with --level-report: draw the results as an SVG picture (FILE ends in .svg)\n"
           "  --record FILE       write a replay of the run to FILE when it ends (its clock is pinned)\n"
           "  --replay FILE       play a recorded run again (headless or in a window); exit 0 if it ends the same\n"
           "  --help              this text\n";
}

namespace {

// The whole text must be the number: "12x" is refused, though `out` is 12 by then. from_chars
// takes no leading space or plus sign, and a number too large for T is an error rather than being
// wrapped.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The words of the command line, read one by one; a flag's reader takes its value with Value.
struct Words {
    // References to the caller's words and error text, which must outlive this struct.
    const std::vector<std::string>& args;
    std::string& error;
    // The word being read. After Value it stands on the value, and the caller's loop steps past
    // it: for "--seed 7" it goes from 0 to 1 here and to 2 there.
    std::size_t i = 0;

    bool Value(std::string& out) {
        // "--screenshot --headless" is a missing value, not a file named "--headless"; an empty
        // word ("--prefs ''") is no value either.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
            return Fail(args[i] + " needs a value");
        out = args[++i];
        return true;
    }
    // Returns false so that a reader can set the error and give up in one statement.
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

// A flag's reader: false, with the error set, when its value does not do.
using FlagReader = bool (*)(Words&, Options&);

// A whole number from 0; `takes` says what the flag wants when it is not.
bool ReadCount(Words& w, int& out, const std::string& takes) {
    // A single dash gets through Value, so "-3" is parsed and then refused here for being
    // negative. That keeps -1 free to mean that the flag was not given.
    std::string v;
    if (!w.Value(v)) return false;
    if (!ParseNumber(v, out) || out < 0) return w.Fail(takes + ", not \"" + v + "\"");
    return true;
}

bool ReadScreenshot(Words& w, Options& o) {
    // The field is filled before its name is checked; on a refusal ParseOptions returns nothing,
    // so the bad value goes no further.
    if (!w.Value(o.screenshot)) return false;
    if (!HasPngName(o.screenshot))
        return w.Fail("--screenshot writes a PNG: the file name must end in .png, not \"" + o.screenshot + "\"");
    return true;
}

bool ReadChart(Words& w, Options& o) {
    if (!w.Value(o.chart)) return false;
    // The length is tested first because size() - 4 would wrap around for a shorter name. The
    // match is exact: lower-case .svg.
    if (o.chart.size() < 4 || o.chart.substr(o.chart.size() - 4) != ".svg")
        return w.Fail("--chart writes an SVG picture: the file name must end in .svg, not \"" + o.chart + "\"");
    return true;
}

bool ReadAds(Words& w, Options& o) {
    if (!w.Value(o.adsMode)) return false;
    if (o.adsMode != "filled" && o.adsMode != "unfilled" && o.adsMode != "flaky")
        return w.Fail("--ads takes filled, unfilled or flaky, not \"" + o.adsMode + "\"");
    return true;
}

bool ReadSeed(Words& w, Options& o) {
    std::string v;
    if (!w.Value(v)) return false;
    // The seed is unsigned, so a minus sign fails the parse and 0 is accepted.
    if (!ParseNumber(v, o.seed)) return w.Fail("--seed takes a whole number, not \"" + v + "\"");
    return true;
}

bool ReadClock(Words& w, Options& o) {
    std::string v;
    if (!w.Value(v)) return false;
    o.clock = DateTime::Parse(v);
    if (!o.clock)
        return w.Fail("--clock takes a local date and time such as 2026-12-24T10:00 (optionally :ss and +hh:mm), not \"" +
                      v + "\"");
    return true;
}

bool ReadWindow(Words& w, Options& o) {
    std::string v;
    if (!w.Value(v)) return false;
    // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number. A missing x is tested before the substr calls that rely on it.
    // Sides from 64 to 16384 are accepted, both ends included.
    const auto x = v.find('x');
    if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.windowWidth) ||
        !ParseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 || o.windowHeight < 64 ||
        o.windowWidth > 16384 || o.windowHeight > 16384)
        return w.Fail("--window takes WIDTHxHEIGHT (for example 1280x720), not \"" + v + "\"");
    return true;
}

// The lambdas in the table capture nothing, so they convert to the plain function pointer.
struct Flag {
    const char* name;
    FlagReader read;
};

// A switch returns the value of its own assignment, true, which doubles as the reader's success.
// Names are compared whole, so "--seed=5" is an unknown argument.
const Flag kFlags[] = {
    {"--help", [](Words&, Options& o) { return o.help = true; }},
    {"-h", [](Words&, Options& o) { return o.help = true; }},
    {"--headless", [](Words&, Options& o) { return o.headless = true; }},
    {"--check-scenes", [](Words&, Options& o) { return o.checkScenes = true; }},
    {"--level-report", [](Words&, Options& o) { return o.levelReport = true; }},
    {"--mode", [](Words& w, Options& o) { return ReadCount(w, o.reportMode, "--mode takes a mode number from 0"); }},
    {"--animal", [](Words& w, Options& o) { return ReadCount(w, o.reportAnimal, "--animal takes an animal number from 0"); }},
    {"--chart", ReadChart},
    {"--scene", [](Words& w, Options& o) { return w.Value(o.scene); }},
    {"--prefs", [](Words& w, Options& o) { return w.Value(o.prefsPath); }},
    {"--assets", [](Words& w, Options& o) { return w.Value(o.assetsDir); }},
    {"--script", [](Words& w, Options& o) { return w.Value(o.script); }},
    {"--record", [](Words& w, Options& o) { return w.Value(o.record); }},
    {"--replay", [](Words& w, Options& o) { return w.Value(o.replay); }},
    {"--screenshot", ReadScreenshot},
    {"--ads", ReadAds},
    {"--seed", ReadSeed},
    {"--clock", ReadClock},
    {"--frames", [](Words& w, Options& o) { return ReadCount(w, o.frames, "--frames takes a whole number of frames"); }},
    {"--window", ReadWindow},
};

// "prefs" takes every word after it as the subcommand's; the global --prefs may still follow.
bool ReadPrefsCommand(Words& w, Options& o) {
    // Kept apart from the words, since "prefs" alone leaves prefsCommand empty.
    o.isPrefsCommand = true;
    // Steps past "prefs" itself first. From "prefs get KEY --prefs FILE" the subcommand receives
    // "get" and "KEY", and FILE goes to prefsPath.
    for (++w.i; w.i < w.args.size(); ++w.i) {
        if (w.args[w.i] == "--prefs") {
            if (!w.Value(o.prefsPath)) return false;
            continue;
        }
        // Other flags are not looked up here: "--headless" after "prefs" becomes a word of the
        // subcommand.
        o.prefsCommand.push_back(w.args[w.i]);
    }
    return true;
}

}  // namespace

bool HasPngName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the cast.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    Words w{args, error};
    for (; w.i < args.size(); ++w.i) {
        const std::string& a = args[w.i];
        // Seen only where a flag could stand: in "--scene prefs" the word has already been taken
        // as the scene's name.
        if (a == "prefs") {
            if (!ReadPrefsCommand(w, o)) return std::nullopt;
            // The rest of the words are used up, but the checks below still apply to flags given
            // before "prefs".
            break;
        }
        const auto flag = std::find_if(std::begin(kFlags), std::end(kFlags), [&](const Flag& f) { return a == f.name; });
        if (flag == std::end(kFlags)) {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
        if (!flag->read(w, o)) return std::nullopt;
    }
    // A count of 0 frames is still a given flag, hence the test against -1's side of zero rather
    // than for a positive number.
    if (!o.replay.empty() && (!o.record.empty() || !o.script.empty() || o.frames >= 0 || o.levelReport)) {
        error = "--replay plays a run as it was: it takes no --record, --script, --frames or --level-report";
        return std::nullopt;
    }
    if ((o.reportMode >= 0 || o.reportAnimal >= 0 || !o.chart.empty()) && !o.levelReport) {
        // Names the first one given in the order mode, animal, chart, whatever their order on the
        // command line.
        error = std::string(o.reportMode >= 0 ? "--mode" : o.reportAnimal >= 0 ? "--animal" : "--chart") +
                " goes with --level-report";
        return std::nullopt;
    }
    return o;
}

}  // namespace sj
