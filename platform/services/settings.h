#pragma once
// Settings: the few values that are not scene data (advert unit ids, the mediation key, web
// addresses). Each comes from the environment (SWAMPJAW_<KEY>, the key upper-cased) or from
// settings.json in the config directory ($XDG_CONFIG_HOME/swampjaw, else ~/.config/swampjaw).
// An empty value counts as absent. A settings.json that cannot be used (malformed, unreadable, a
// directory, a key given twice) is logged once and ignored as a whole.
// Some are secrets: values are never logged.
#include <optional>
#include <string>

namespace sj {

class Settings {
public:
    // The value of a key ("privacy_policy_url"), or nothing when no source sets it.
    static std::optional<std::string> Find(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback);
    // Reads settings.json from this file instead of the config directory ("" goes back).
    static void UseFile(const std::string& path);
    static std::string DefaultFile();
};

}  // namespace sj
