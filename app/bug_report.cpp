/*
 * Writes a bug report as a new folder holding the reason, the options, the log and, where
 * available, a replay and a screenshot. Both F9 and a fatal signal end up in BugReporter::Write.
 * The constructor installs the signal handlers and publishes the reporter in crashReporter,
 * through which OnCrash finds it.
 */
#include "app/bug_report.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/replay.h"
#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"

namespace sj {
namespace {

// A signal handler receives only the signal's number, so the reporter has to be reachable through
// a global. The latest one constructed holds the place.
BugReporter* crashReporter = nullptr;

// A crash (a bad access, an abort, an arithmetic fault) writes a report on its way out; the
// signal is then raised again as it came.
void OnCrash(int signal) {
    // The default action goes back first, so the raise at the end finishes the process instead of
    // entering this handler again.
    std::signal(signal, SIG_DFL);
    if (BugReporter* r = crashReporter) {
        // Cleared before writing: if the report itself sets off another of the handled signals, no
        // second report is begun.
        crashReporter = nullptr;
        r->Write("crash: signal " + std::to_string(signal));
    }
    std::raise(signal);
}

std::filesystem::path ReportsDirectory() {
    const std::filesystem::path prefs = Prefs::DefaultPath();
    return (prefs.empty() ? std::filesystem::temp_directory_path() / "swampjaw" : prefs.parent_path()) / "bug-reports";
}

// DATE-TIME, with -2, -3 ... when one of that second already exists.
std::filesystem::path NewFolder(std::error_code& ec) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = ReportsDirectory();
    std::filesystem::create_directories(base, ec);
    for (int n = 1; !ec && n < 1000; ++n) {
        const std::filesystem::path p = base / (n == 1 ? std::string(stamp) : std::string(stamp) + "-" + std::to_string(n));
        // True only when this call made the folder. For a name already taken it returns false
        // without an error, and the loop tries the next number, so an earlier report is never
        // written over.
        if (std::filesystem::create_directory(p, ec)) return p;
    }
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return {};
}

}  // namespace

BugReporter::BugReporter(std::vector<std::string> args, const Recorder& recorder)
    : args_(std::move(args)), recorder_(recorder) {
    crashReporter = this;
    for (const int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(s, OnCrash);
}

BugReporter::~BugReporter() {
    // A newer reporter may have taken the place and must keep it. The handlers stay installed;
    // with no reporter they just pass the signal on.
    if (crashReporter == this) crashReporter = nullptr;
}

// Returns the folder's path, or an empty string when none could be made. One failed file does not
// stop the others: the path is still returned and the log says that the report is incomplete.
std::string BugReporter::Write(const std::string& reason) {
    std::error_code ec;
    const std::filesystem::path dir = NewFolder(ec);
    if (ec) {
        Log::Error("Cannot write a bug report under " + ReportsDirectory().string() + ": " + ec.message());
        return "";
    }
    bool ok = true;
    const auto file = [&](const char* name, const std::string& text) {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
        ok = ok && static_cast<bool>(out);
    };
    file("reason.txt", reason + "\n");
    std::string args = "swampjaw";
    for (const std::string& a : args_) args += "\n" + a;
    file("options.txt", args + "\n");
    std::string lines;
    for (const std::string& l : log_.Lines()) lines += l + "\n";
    file("log.txt", lines);
    if (engine_ && recorder_.started()) file("replay.txt", recorder_.Text(*engine_));
    // The screenshot call stands before ok so that it is tried even after a file has failed.
    // Without a render system it is left out, and the report still counts as complete.
    if (engine_ && RenderSystem::Find(*engine_)) ok = TakeScreenshot(*engine_, (dir / "screenshot.png").string()) && ok;
    const std::string where = dir.string();
    if (!ok) Log::Error("The bug report in " + where + " is not complete (a file could not be written)");
    Log::Info("Bug report written to " + where);
    std::fprintf(stderr, "swampjaw: bug report written to %s\n", where.c_str());
    return where;
}

void BugReportKey::EndOfFrame() {
    if (Input::GetKeyDown("f9")) reporter_.Write("F9 pressed");
}

}  // namespace sj
