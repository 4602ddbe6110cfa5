/*
 * Looks up settings by key, first in the environment and then in a JSON file. Find() is the
 * centre: it asks Load() for the file's values, which Read() parses once and FileSettings keeps
 * until UseFile() picks another file. One mutex guards the path and the values, and an unusable
 * file costs a warning, not an error to the caller.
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

#include "platform/core/log.h"
#include "platform/data/json.h"

namespace sj {
namespace {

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

// The file's settings, or nothing after one log line saying why the defaults are used instead.
std::optional<std::map<std::string, std::string>> Read(const std::string& path) {
    const auto ignored = [&](const std::string& why) {
        Log::Warning("Settings file " + path + " " + why + "; the defaults are used");
        return std::nullopt;
    };
    std::error_code ec;
    // An empty map, unlike nothing, means there was no problem, so a missing file logs no warning.
    if (!std::filesystem::exists(path, ec)) return std::map<std::string, std::string>{};  // the usual case
    if (std::filesystem::is_directory(path, ec)) return ignored("is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) return ignored(std::string("cannot be read: ") + std::strerror(errno));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return ignored("cannot be read");

    // The engine's own reader: strict, and a key given twice is refused with its place.
    JsonValue j;
    JsonError error;
    if (!ParseJson(text, j, error))
        return ignored("is not valid JSON at " + std::to_string(error.line) + ":" + std::to_string(error.column) + " (" +
                       error.message + ")");
    if (!j.Is(JsonValue::Kind::Object)) return ignored("is not a JSON object");
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < j.keys.size(); ++i) {
        const std::string& key = j.keys[i].name;
        const JsonValue& value = j.items[i];
        // A bad entry loses only itself: {"a": 5, "b": "x"} still yields b.
        if (!value.Is(JsonValue::Kind::String))
            Log::Warning("Setting \"" + key + "\" in " + path + " is not text; ignored");
        else if (!value.text.empty())  // an empty value is no value
            values[key] = value.text;
    }
    return values;
}

void Load(FileSettings& f) {
    if (f.loaded) return;
    // The caller holds the mutex. The flag is set even if reading then fails, so a broken file is
    // read and reported once, not on each lookup.
    f.loaded = true;
    f.values = Read(f.path.empty() ? Settings::DefaultFile() : f.path).value_or(std::map<std::string, std::string>{});
}

}  // namespace

std::string Settings::DefaultFile() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/swampjaw/settings.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/swampjaw/settings.json";
    return "settings.json";
}

std::optional<std::string> Settings::Find(const std::string& key) {
    std::string env = "SWAMPJAW_";
    // The key banner_unit_id becomes SWAMPJAW_BANNER_UNIT_ID. A variable that is set but empty
    // counts as unset, and the file is asked instead.
    for (const char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str()); v && *v) return std::string(v);
    FileSettings& f = F();
    const std::lock_guard lock(f.mutex);
    Load(f);
    const auto it = f.values.find(key);
    if (it == f.values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    return Find(key).value_or(fallback);
}

// The file is read at the next Find() that gets past the environment, not here. An empty path goes
// back to the default file.
void Settings::UseFile(const std::string& path) {
    FileSettings& f = F();
    const std::lock_guard lock(f.mutex);
    f.path = path;
    f.loaded = false;
}

}  // namespace sj
