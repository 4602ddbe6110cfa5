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

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel, std::string_view line) {
    LogState& s = State();
    const std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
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
    std::erase(s.captures, this);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

bool LogCapture::HasLine(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace sj
