#include "app/program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/bug_report.h"
#include "app/level_report.h"
#include "app/options.h"
#include "app/prefs_command.h"
#include "app/replay.h"
#include "app/script.h"
#include "app/stop_signal.h"
#include "app/world_setup.h"
#include "game/common/saved_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

// The whole file, or false with the reason (a directory opens, but reads as nothing).
bool ReadFile(const std::string& path, std::string& out, std::string& why) {
    // With an error_code the check does not throw. If it fails, the path counts as no directory
    // and opening it below gives the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

// At exit every value still in memory gets one more try; what the file would not take is named.
void ReportUnsaved() {
    if (Prefs::Flush(true)) return;
    std::string keys;
    for (const std::string& key : Prefs::Unsaved()) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    Log::Error("Progress not saved (" + Prefs::Problem() + "): " + EscapeForLog(keys));
}

}  // namespace

int RunProgram(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<Options> parsed = ParseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "swampjaw: %s\n\n%s", EscapeForLog(error).c_str(), Usage());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    const std::string prefsPath = o.prefsPath.empty() ? Prefs::DefaultPath() : o.prefsPath;
    if (o.isPrefsCommand) return RunPrefsCommand(o.prefsCommand, prefsPath);

    const std::string assets = o.assetsDir.empty() ? std::string(SWAMPJAW_DEFAULT_ASSETS) : o.assetsDir;
    if (o.checkScenes) return CheckAllScenes(assets);
    if (o.levelReport) {
        CatchStopSignals();
        return RunLevelReport(o, assets);
    }
    if (!o.replay.empty()) {
        CatchStopSignals();
        return RunReplay(o, assets);
    }

    Script script;
    if (!o.script.empty()) {
        std::string text, why;
        if (!ReadFile(o.script, text, why)) {
            std::fprintf(stderr, "swampjaw: cannot read script %s: %s\n", EscapeForLog(o.script).c_str(), why.c_str());
            return 2;
        }
        if (!ParseScript(o.script, text, script, error)) {
            std::fprintf(stderr, "%s\n", EscapeForLog(error).c_str());
            return 2;
        }
    }

    CatchStopSignals();
    // The bug report's log also feeds a script's "log" conditions: from the saved progress's
    // preparation and the first scene's start on.
    Recorder recorder;
    BugReporter reporter(args, recorder);
    Prefs::Open(prefsPath);
    PrepareSavedProgress();
    // Every run that a player or a script plays keeps its input, for --record and for a bug
    // report (whose replay notes the clock; --record pins it so that it can be had again).
    if (!o.record.empty() || !o.script.empty() || !o.headless) recorder.Begin(o, !o.record.empty());
    World world(o, assets);
    if (!world.Start()) return 1;
    Engine& engine = world.engine();
    reporter.Attach(engine);
    if (!o.headless) engine.AddSystem(std::make_unique<BugReportKey>(reporter));

    int code = 0;
    if (!o.script.empty()) {
        std::string failure;
        code = RunScript(engine, script, reporter.log(), &failure);
        if (code != 0 && !StopRequested()) reporter.Write("failed: " + failure);
    } else if (o.frames >= 0) {
        world.RunFrames(o.frames);
    } else {
        world.RunUntilQuit();
    }
    if (StopRequested()) Log::Info("Stopped by signal " + std::to_string(StopSignal()));
    if (!engine.sceneLoadFailure().empty()) {
        Log::Error("The game cannot go on: " + engine.sceneLoadFailure());
        code = 1;
    }
    if (!o.screenshot.empty() && !world.Screenshot(o.screenshot)) code = code ? code : 1;
    if (!o.record.empty()) {
        if (recorder.Write(o.record, engine, error)) {
            Log::Info("Replay written to " + o.record);
        } else {
            Log::Error("Cannot write the replay " + o.record + ": " + error);
            code = code ? code : 1;
        }
    }
    ReportUnsaved();
    return code;
}

}  // namespace sj
