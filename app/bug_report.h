#pragma once
// Bug reports a player can send: a folder under the player's data directory
// ($XDG_DATA_HOME/swampjaw/bug-reports/DATE-TIME, else ~/.local/share/...) holding the replay of
// the run so far (replay.txt, for `swampjaw --replay`), the log (log.txt), the command line
// (options.txt), why it was written (reason.txt) and a screenshot (screenshot.png) where there
// is a renderer. Written on F9 in a window, when a script's expectation fails and on a crash;
// the program says where (a log line and stderr).
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {

class Recorder;

class BugReporter {
public:
    // Keeps the log from now on; `recorder` keeps the input.
    BugReporter(std::vector<std::string> args, const Recorder& recorder);
    ~BugReporter();
    BugReporter(const BugReporter&) = delete;
    BugReporter& operator=(const BugReporter&) = delete;

    // The engine whose state a report shows (and a crash reports).
    void Attach(Engine& engine) { engine_ = &engine; }
    // Writes a report now; its folder, or empty (with a log line) when none could be written.
    std::string Write(const std::string& reason);
    const LogCapture& log() const { return log_; }

private:
    std::vector<std::string> args_;
    const Recorder& recorder_;
    Engine* engine_ = nullptr;
    LogCapture log_;
};

// In a window: F9 writes a report at the end of the frame it went down in.
class BugReportKey : public EngineSystem {
public:
    explicit BugReportKey(BugReporter& reporter) : reporter_(reporter) {}
    void EndOfFrame() override;

private:
    BugReporter& reporter_;
};

}  // namespace sj
