/*
 * Gives game code a set of static calls over one process-wide store. Reads look a key up in memory
 * and fall back to the caller's default. Writes, group ends and flushes run through Committing,
 * which watches the store's counter of disk writes and calls SavesCommitted when it moved; outside
 * the browser build that hook does nothing. Open has to come before any write that is meant to
 * persist, and DefaultPath works out a path to give it.
 */
#include "platform/prefs/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sj {
namespace {

PrefsStore& Current() {
    static PrefsStore store;
    return store;
}

#ifdef __EMSCRIPTEN__
// In a browser the store's directory lives in memory and is copied to IndexedDB by the page:
// each commit asks for a copy.
EM_JS(void, SavesCommitted, (), { if (Module.syncSaves) Module.syncSaves(); });
#else
void SavesCommitted() {}
#endif

// Runs `call` on the store, then asks for the copy when it committed anything.
template <typename Call>
auto Committing(Call call) {
    // A successful commit adds its number of keys to diskWrites, so a difference means the file
    // changed. Setting a saved key to the value it already has asks for no copy; a flush that
    // writes three waiting keys raises the counter by 3 and asks once.
    const auto before = Current().Stats().diskWrites;
    auto result = call(Current());
    if (Current().Stats().diskWrites != before) SavesCommitted();
    return result;
}

void Write(const std::string& key, const PrefValue& value) {
    Committing([&](PrefsStore& store) { return store.Set(key, value); });
}

template <typename T>
T Read(const std::string& key, const T& defaultValue) {
    const PrefValue* value = Current().Find(key);
    // get_if gives null when the key holds another type, so GetInt on a key saved as a float
    // returns the default, not a converted number.
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still leave found null when the user has no entry. pw_dir points
    // into buf, so it is copied into the result before buf goes away.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "";
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Read(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { Write(key, value); }

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) { Write(key, value); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool Prefs::Open(const std::string& path) {
    const bool writable = Current().Open(path) == PrefsOpen::ReadWrite;
    SavesCommitted();  // a new store, or a damaged one moved aside
    return writable;
}
void Prefs::Close() { Current().Close(); }
PrefsStats Prefs::Stats() { return Current().Stats(); }
bool Prefs::Flush(bool now) {
    return Committing([now](PrefsStore& store) { return store.Flush(now); });
}
std::vector<std::string> Prefs::Unsaved() { return Current().Unsaved(); }
std::string Prefs::Problem() { return Current().Problem(); }
void Prefs::Limit(const std::string& key, int min, int max) { PrefsStore::Limit(key, {min, max}); }
void Prefs::BeginGroup() { Current().BeginGroup(); }
bool Prefs::EndGroup() {
    return Committing([](PrefsStore& store) { return store.EndGroup(); });
}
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
