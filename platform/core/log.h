#pragma once
// The platform log: plain text lines on stderr.
// Tests capture the lines with LogCapture.
// Lines carry names and values from files, settings and scripts: on stderr their control
// characters are escaped, so none can colour the terminal or pose as a line of its own.
#include <string>
#include <string_view>
#include <vector>

namespace sj {

// Control characters, NUL and DEL as \u001b, \u0000, \u007f; the rest (UTF-8 too) as it is.
// keepNewlines: a line break stays one, its next line indented under the first.
std::string EscapeForLog(std::string_view text, bool keepNewlines = false);

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Lines still reach captures when stderr is quiet.
    static void SetQuiet(bool quiet);
};

// Collects every line written while it lives (nested captures all see the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;  // some line contains text
    int Count(std::string_view text) const;      // how many lines contain text
    bool HasLine(std::string_view line) const;   // some line equals line
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<std::string> lines_;
};

}  // namespace sj
