/*
 * Writes log lines to stderr and hands a copy to every capture alive at that moment. One shared
 * state holds the quiet flag and the capture list, and one mutex guards both; captures enter the
 * list when built and leave it when destroyed. Only the stderr text is escaped, so captures hold
 * the line as the caller gave it.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace sj {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    bool quiet = false;
};

// Built on first use, so logging from another file's static initialisers finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string EscapeForLog(std::string_view text, bool keepNewlines) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass the test for control
        // characters below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' && keepNewlines) {
            out += "\n  ";
        } else if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel, std::string_view line) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        // Several problems of one file come as one message, a line each.
        const std::string shown = EscapeForLog(line, true);
        std::fwrite(shown.data(), 1, shown.size(), stderr);
        std::fputc('\n', stderr);
    }
    for (LogCapture* c : s.captures) c->lines_.emplace_back(line);
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

LogCapture::LogCapture() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    // The lock lets a Write in progress finish first; later ones no longer reach this capture.
    std::erase(s.captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A line that holds the text twice counts once.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

bool LogCapture::HasLine(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace sj
