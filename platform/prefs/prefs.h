#pragma once
// Saved progress: 32-bit ints, 32-bit floats and texts under text keys, kept from one run to
// the next. A write is on disk when it returns; reads come from memory and are immediate.
#include <map>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace sj {

class Prefs {
public:
    // A key holds one type at a time. An absent key, or one holding another type, reads as
    // the default. Every float comes back bit for bit, except that a NaN comes back as a NaN
    // of its own.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    // Makes the file at path the current store, closing the previous one. A file that is not
    // a readable store is moved aside (the log line names both paths) and a fresh store starts.
    // False when changes cannot reach the file: the game still runs, on values kept in memory.
    static bool Open(const std::string& path);
    // Back to an empty store in memory, where nothing persists (what unit tests of game code use).
    static void Close();
    // $XDG_DATA_HOME/swampjaw/prefs.db, else ~/.local/share/swampjaw/prefs.db.
    static std::string DefaultPath();
    // Every saved value, by key.
    static const std::map<std::string, PrefValue>& Entries();
    // Counters since the last Open or Close.
    static PrefsStats Stats();
};

}  // namespace sj
