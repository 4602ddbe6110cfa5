/*
 * Records a run as text and plays such a text back to see whether it ends the same.
 * Recorder::Begin writes the head (options, clock, store) and starts the input layer's recording;
 * Text later adds the recorded lines, a frame count and a state hash. RunReplay reads the head
 * with ReadHead, rebuilds the store and the world from it, then takes the rest of the same stream
 * line by line: frames, recorded input or script commands, until "end" compares count and hash.
 * The store must be filled before the world starts, since the recorded run started with it.
 */
#include "app/replay.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/script.h"
#include "app/state_hash.h"
#include "app/stop_signal.h"
#include "app/world_setup.h"
#include "game/common/saved_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

constexpr const char* kMagic = "swampjaw replay 1";

// Hexadecimal floating point keeps every bit of the double, where a rounded decimal could make the
// replay drift; 0.5 may be written as 0x1p-1. ParseNumber reads it back.
std::string Exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// strtod is used because it takes the hexadecimal form that Exact writes. errno is cleared first,
// since strtod sets it on a range error but does not reset it on success; the end pointer catches
// trailing text such as "1.5x".
bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && errno == 0;
}

bool ParseWhole(const std::string& s, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end == s.c_str() + s.size() && errno == 0;
}

// The head of a replay, read back.
struct Start {
    // Scene, seed, adverts and window size as recorded; a fact the head leaves out keeps its
    // default in Options.
    Options options;
    // Kept apart from options because headless comes from the replaying command line, while this
    // tells how the recorded run was shown.
    bool windowed = false;
    DateTime clock;
    std::vector<std::pair<std::string, PrefValue>> store;
};

// Reads the head up to "start"; false with the reason.
bool ReadHead(std::istream& in, int& line, Start& start, std::string& error) {
    std::string text;
    bool magic = false;
    while (std::getline(in, text)) {
        ++line;
        // A fresh list for each line: SplitScriptWords adds to what it is given.
        std::vector<std::string> w;
        if (!SplitScriptWords(text, w, error)) return false;
        if (w.empty()) continue;
        if (!magic) {
            // The first line with words in it has to be the magic line, compared whole. The comma
            // expression sets error and returns false.
            if (text != kMagic) return error = "not a replay (its first line is not \"" + std::string(kMagic) + "\")", false;
            magic = true;
            continue;
        }
        const std::string& k = w[0];
        long long a = 0, b = 0;
        double f = 0;
        Options& o = start.options;
        if (k == "start" && w.size() == 1) return true;
        // Every branch tests the word count before it reads the words after the first, and window
        // sizes and ints are range-checked before they are narrowed. A line such as "window 32
        // 600" therefore matches none and ends as an error.
        if (k == "scene" && w.size() == 2) o.scene = w[1];
        else if (k == "seed" && w.size() == 2 && ParseWhole(w[1], a)) o.seed = static_cast<std::uint64_t>(a);
        else if (k == "ads" && w.size() == 2) o.adsMode = w[1];
        else if (k == "window" && w.size() == 3 && ParseWhole(w[1], a) && ParseWhole(w[2], b) && a >= 64 && b >= 64 &&
                 a <= 16384 && b <= 16384)
            o.windowWidth = static_cast<int>(a), o.windowHeight = static_cast<int>(b);
        else if (k == "windowed" && w.size() == 2 && (w[1] == "true" || w[1] == "false")) start.windowed = w[1] == "true";
        else if (k == "clock" && w.size() == 3 && ParseWhole(w[1], a) && ParseWhole(w[2], b) && a >= 0)
            start.clock = {a, b};
        else if (k == "store" && w.size() == 4 && w[1] == "int" && ParseWhole(w[3], a) && a >= INT32_MIN && a <= INT32_MAX)
            start.store.emplace_back(w[2], static_cast<int>(a));
        else if (k == "store" && w.size() == 4 && w[1] == "float" && ParseNumber(w[3], f))
            start.store.emplace_back(w[2], static_cast<float>(f));
        else if (k == "store" && w.size() == 4 && w[1] == "text") start.store.emplace_back(w[2], w[3]);
        else return error = "\"" + text + "\" is no part of a replay's start", false;
    }
    error = magic ? "the replay has no \"start\" line" : "the file is empty";
    return false;
}

}  // namespace

Recorder::~Recorder() {
    // head_ is filled by Begin alone, so a Recorder that never began leaves the input layer as it
    // is.
    if (started()) Input::StopRecording();
}

void Recorder::Begin(const Options& o, bool pinClock) {
    // One reading of the clock serves both the pin and the "clock" line, so the two cannot differ.
    const DateTime clock = o.clock ? *o.clock : Clock::Now();
    if (pinClock) Clock::Pin(clock);
    std::ostringstream out;
    out << kMagic << "\n";
    out << "scene " << Input::Quoted(o.scene) << "\n";
    out << "seed " << o.seed << "\n";
    out << "ads " << Input::Quoted(o.adsMode.empty() ? "filled" : o.adsMode) << "\n";
    out << "window " << o.windowWidth << " " << o.windowHeight << "\n";
    out << "windowed " << (o.headless ? "false" : "true") << "\n";
    out << "clock " << clock.ticks << " " << clock.utcOffset << "\n";
    for (const auto& [key, value] : Prefs::Entries()) {
        out << "store ";
        if (const int* i = std::get_if<int>(&value)) out << "int " << Input::Quoted(key) << " " << *i;
        else if (const float* f = std::get_if<float>(&value)) out << "float " << Input::Quoted(key) << " " << Exact(*f);
        else out << "text " << Input::Quoted(key) << " " << Input::Quoted(std::get<std::string>(value));
        out << "\n";
    }
    out << "start\n";
    head_ = out.str();
    Input::StartRecording();
}

std::string Recorder::Text(const Engine& engine) const {
    std::string out = head_;
    int frames = 0;
    for (const std::string& line : Input::RecordedLines()) {
        out += line + "\n";
        // The space in "frame " keeps it from matching "frames ", whose count starts at character
        // 7: one "frame" line and one "frames 3 ..." line make 4.
        if (line.starts_with("frame ")) ++frames;
        else if (line.starts_with("frames ")) frames += std::atoi(line.c_str() + 7);
    }
    return out + "end " + std::to_string(frames) + " " + HashText(StateHash(engine)) + "\n";
}

bool Recorder::Write(const std::string& path, const Engine& engine, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << Text(engine);
    out.close();
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

int RunReplay(const Options& given, const std::string& assets) {
    std::ifstream in(given.replay, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "swampjaw: cannot read replay %s: %s\n", EscapeForLog(given.replay).c_str(), std::strerror(errno));
        return 2;
    }
    int line = 0;
    Start start;
    std::string error;
    const auto malformed = [&] {
        std::fprintf(stderr, "%s:%d: %s\n", EscapeForLog(given.replay).c_str(), line, EscapeForLog(error).c_str());
        return 2;
    };
    if (!ReadHead(in, line, start, error)) return malformed();

    // The recorded head decides what is played; the present command line decides just how it is
    // shown and where a screenshot goes.
    Options o = start.options;
    o.headless = given.headless;
    o.replay = given.replay;
    o.replayWindowed = start.windowed;  // the advert card as the player saw it
    o.clock = start.clock;
    o.screenshot = given.screenshot;
    Prefs::Close();  // a store in memory: the player's own is not touched
    for (const auto& [key, value] : start.store) {
        if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
        else Prefs::SetString(key, std::get<std::string>(value));
    }
    PrepareSavedProgress();  // as the run did (the store noted is the one it prepared)
    World world(o, assets);
    if (!world.Start()) return 1;
    Engine& engine = world.engine();
    const LogCapture log;
    int frames = 0;
    std::string text;
    using Wall = std::chrono::steady_clock;
    // The due time grows from the start rather than from each wake-up, so delays do not add up:
    // with 16 ms frames, one that takes 20 ms leaves 12 ms until the next is due at 32.
    auto due = Wall::now();
    while (std::getline(in, text)) {
        ++line;
        std::vector<std::string> w;
        if (!SplitScriptWords(text, w, error)) return malformed();
        if (w.empty()) continue;
        double seconds = 0;
        long long run = 1;
        if ((w[0] == "frame" && w.size() == 2 && ParseNumber(w[1], seconds)) ||
            (w[0] == "frames" && w.size() == 3 && ParseWhole(w[1], run) && run > 0 && ParseNumber(w[2], seconds))) {
            for (long long i = 0; i < run && KeepRunning(engine); ++i) {
                engine.Frame(seconds);
                ++frames;
                if (!o.headless) {
                    // In a window, at the pace it was played.
                    due += std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
                    std::this_thread::sleep_until(due);
                }
            }
            if (!KeepRunning(engine)) break;
            continue;
        }
        if (w[0] == "end" && w.size() == 3) {
            // Hashed before the screenshot, so that taking the picture has no part in the
            // comparison.
            const std::string now = HashText(StateHash(engine));
            if (!o.screenshot.empty()) world.Screenshot(o.screenshot);
            if (std::to_string(frames) != w[1] || now != w[2]) {
                std::fprintf(stderr, "%s: the replay went another way: %d frames ending in state %s, recorded %s frames ending in %s\n",
                             EscapeForLog(given.replay).c_str(), frames, now.c_str(), w[1].c_str(), w[2].c_str());
                return 1;
            }
            std::printf("replay: %d frames, the same end (state %s)\n", frames, now.c_str());
            return 0;
        }
        if (Input::ApplyRecordedLine(w)) continue;
        // What scripted play did: one command of a script.
        Script one;
        if (!ParseScript("", text, one, error)) {
            // With an empty file name an error reads ":1: what"; the cut after the first ": "
            // leaves "what".
            error = error.substr(error.find(": ") + 2);  // this line's own number is said instead
            return malformed();
        }
        if (RunScript(engine, one, log) != 0) {
            std::fprintf(stderr, "%s:%d: the replay went another way: \"%s\" could not be done again\n",
                         EscapeForLog(given.replay).c_str(), line, EscapeForLog(text).c_str());
            return 1;
        }
    }
    // A stop by signal also ends the loop early, and is not to be blamed on the file.
    if (StopRequested()) return 1;
    error = "the replay has no \"end\" line (it was cut short)";
    return malformed();
}

}  // namespace sj
