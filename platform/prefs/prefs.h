#pragma once
// Saved progress: 32-bit ints, 32-bit floats and texts under text keys, kept from one run to
// the next. A write is on disk when it returns (or, inside a PrefsTransaction, when the
// outermost one ends); reads come from memory and are immediate.
#include <map>
#include <string>
#include <vector>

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
    // False when changes cannot reach the file: the game still runs on the values read from it,
    // and keeps its changes in memory until the file takes them (Problem() says why not).
    static bool Open(const std::string& path);
    // Writes what waits in memory, at most once a second unless `now`; true when nothing waits.
    // The program calls it every frame and at exit.
    static bool Flush(bool now = false);
    static std::vector<std::string> Unsaved();  // keys whose latest value is only in memory
    static std::string Problem();               // why progress is not being saved; empty when it is
    // A whole-number key whose saved value must lie in [min, max] (repaired when read).
    static void Limit(const std::string& key, int min, int max);
    // Back to an empty store in memory, where nothing persists (what unit tests of game code use).
    static void Close();
    // $XDG_DATA_HOME/swampjaw/prefs.db, else ~/.local/share/swampjaw/prefs.db.
    static std::string DefaultPath();
    // Every saved value, by key.
    static const std::map<std::string, PrefValue>& Entries();
    // Counters since the last Open or Close.
    static PrefsStats Stats();

private:
    friend class PrefsTransaction;
    static void BeginGroup();
    static bool EndGroup();
};

}  // namespace sj
