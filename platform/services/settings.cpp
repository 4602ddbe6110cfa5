/*
 * Looks a setting up first in the environment, then in a JSON file that is read on first need and
 * kept in memory. Find does the lookup and Get adds the fallback. A file that can't be used as a
 * whole gives one warning and counts as empty, while a single value that isn't text is skipped on
 * its own. UseFile changes the path and makes the next file lookup read again.
 */
#include "platform/services/settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace sj {
namespace {

// The mutex guards the other fields; Find and UseFile take it before touching them, and Load
// expects it to be held already.
struct FileSettings {
    std::mutex mutex;
    std::string path;  // empty: the default file
    bool loaded = false;
    std::map<std::string, std::string> values;
};

FileSettings& F() {
    static FileSettings f;
    return f;
}

// Line and column (from 1) of a byte offset into text.
std::string Where(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// The file's settings, or nothing after one log line saying why the defaults are used instead.
std::optional<std::map<std::string, std::string>> Read(const std::string& path) {
    const auto ignored = [&](const std::string& why) {
        Log::Warning("Settings file " + path + " " + why + "; the defaults are used");
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::map<std::string, std::string>{};  // the usual case
    if (std::filesystem::is_directory(path, ec)) return ignored("is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return ignored(std::string("cannot be read: ") + std::strerror(errno));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return ignored("cannot be read");

    // A key given twice is a mistake nobody would see: which one was meant?
    std::set<std::string> keys;
    std::string repeated;
    const auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Depth 1 limits this to the keys of the outermost object; nested ones may repeat. The
        // parsed object holds one value per key, so a repeat has to be caught during parsing. The
        // first repeated key is the one reported.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && !keys.insert(parsed.get<std::string>()).second &&
            repeated.empty())
            repeated = parsed.get<std::string>();
        return true;
    };
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text, watch);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The parser counts bytes from 1 and Where takes an offset from 0, hence the step back; a
        // count of 0 stays 0.
        return ignored("is not valid JSON at " + Where(text, e.byte > 0 ? e.byte - 1 : 0) + " (" + what + ")");
    }
    if (!j.is_object()) return ignored("is not a JSON object");
    if (!repeated.empty()) return ignored("gives \"" + repeated + "\" more than once");
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_string())
            Log::Warning("Setting \"" + key + "\" in " + path + " is not text; ignored");
        else if (!value.get<std::string>().empty())  // an empty value is no value
            values[key] = value.get<std::string>();
    }
    return values;
}

void Load(FileSettings& f) {
    if (f.loaded) return;
    // Set before reading, so a bad file is neither read nor warned about again on each lookup,
    // until UseFile clears the flag.
    f.loaded = true;
    f.values = Read(f.path.empty() ? Settings::DefaultFile() : f.path).value_or(std::map<std::string, std::string>{});
}

}  // namespace

std::string Settings::DefaultFile() {
    // An empty variable counts as unset here and below. With neither set, the name is relative to
    // the working directory.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/swampjaw/settings.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/swampjaw/settings.json";
    return "settings.json";
}

std::optional<std::string> Settings::Find(const std::string& key) {
    std::string env = "SWAMPJAW_";
    // "banner_unit_id" becomes SWAMPJAW_BANNER_UNIT_ID. The cast matters because toupper is
    // undefined for negative char values.
    for (const char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An empty variable doesn't hide the file's value; it falls through to it.
    if (const char* v = std::getenv(env.c_str()); v && *v) return std::string(v);
    FileSettings& f = F();
    const std::lock_guard lock(f.mutex);
    Load(f);
    const auto it = f.values.find(key);
    if (it == f.values.end()) return std::nullopt;
    // Returned as a copy, so the caller holds nothing inside the map once the lock is released.
    return it->second;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    return Find(key).value_or(fallback);
}

void Settings::UseFile(const std::string& path) {
    FileSettings& f = F();
    const std::lock_guard lock(f.mutex);
    f.path = path;
    // The old values stay in the map until the next Load replaces them. An empty path goes back to
    // the default file.
    f.loaded = false;
}

}  // namespace sj
