#include "platform/prefs/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace sj {
namespace {

PrefsStore& Current() {
    static PrefsStore store;
    return store;
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    const PrefValue* value = Current().Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Read(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { Current().Set(key, value); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) { Current().Set(key, value); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Current().Set(key, value);
}

bool Prefs::Open(const std::string& path) { return Current().Open(path) == PrefsOpen::ReadWrite; }
void Prefs::Close() { Current().Close(); }
PrefsStats Prefs::Stats() { return Current().Stats(); }
bool Prefs::Flush(bool now) { return Current().Flush(now); }
std::vector<std::string> Prefs::Unsaved() { return Current().Unsaved(); }
std::string Prefs::Problem() { return Current().Problem(); }
void Prefs::Limit(const std::string& key, int min, int max) { PrefsStore::Limit(key, {min, max}); }
void Prefs::BeginGroup() { Current().BeginGroup(); }
bool Prefs::EndGroup() { return Current().EndGroup(); }
const std::map<std::string, PrefValue>& Prefs::Entries() { return Current().Entries(); }

std::string Prefs::DefaultPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/swampjaw/prefs.db";
    const std::string home = HomeDir();
    if (home.empty()) return "";
    return home + "/.local/share/swampjaw/prefs.db";
}

}  // namespace sj
