#include "platform/services/settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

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

void Load(FileSettings& f) {
    if (f.loaded) return;
    f.loaded = true;
    f.values.clear();
    const std::string path = f.path.empty() ? Settings::DefaultFile() : f.path;
    std::ifstream in(path);
    if (!in) return;  // no file is the usual case
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("Settings file " + path + " is not a JSON object; its settings are ignored");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (value.is_string())
            f.values[key] = value.get<std::string>();
        else
            Log::Warning("Setting \"" + key + "\" in " + path + " is not text; ignored");
    }
}

}  // namespace

std::string Settings::DefaultFile() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/swampjaw/settings.json";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/swampjaw/settings.json";
    return "settings.json";
}

std::optional<std::string> Settings::Find(const std::string& key) {
    std::string env = "SWAMPJAW_";
    for (const char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) return std::string(v);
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

void Settings::UseFile(const std::string& path) {
    FileSettings& f = F();
    const std::lock_guard lock(f.mutex);
    f.path = path;
    f.loaded = false;
}

}  // namespace sj
