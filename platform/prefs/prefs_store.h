#pragma once
// One preference store: an SQLite file in WAL mode with synchronous=FULL (every write is one
// transaction, durable against a killed process and power loss), mirrored by an in-memory copy
// that serves every read. The process-wide store behind Prefs is one of these; the `prefs`
// command opens its own.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sj {

using PrefValue = std::variant<int, float, std::string>;

const char* PrefTypeName(const PrefValue& value);  // "int", "float" or "text"

struct PrefsStats {
    std::uint64_t diskWrites = 0;       // writes committed to the file
    std::uint64_t unchangedWrites = 0;  // writes of exactly what the key held: no I/O
    std::uint64_t failedWrites = 0;     // writes the file could not take, kept in memory only
};

enum class PrefsOpen {
    ReadWrite,   // values loaded, writes reach the file
    ReadOnly,    // values loaded, writes stay in memory
    MemoryOnly,  // the file could not be used at all: starts empty, writes stay in memory
};

enum class PrefsWrite { Saved, Unchanged, MemoryOnly };

enum class PrefsRead {
    Loaded,     // the store's values are here
    Missing,    // there is no file: no values, and nothing was created
    NotAStore,  // the file is damaged or another program's: left exactly as it was
    Failed,     // it could not be read (permissions, locks, I/O)
};

class PrefsStore {
public:
    PrefsStore();  // an empty store in memory
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    PrefsOpen Open(const std::string& path);
    // Only looks: creates no directory or file, moves nothing aside, writes nothing (Set then
    // keeps values in memory). `why` says what went wrong.
    PrefsRead OpenToRead(const std::string& path, std::string& why);
    void Close();  // back to an empty store in memory

    const PrefValue* Find(const std::string& key) const;  // null when absent
    PrefsWrite Set(const std::string& key, const PrefValue& value);

    const std::map<std::string, PrefValue>& Entries() const { return values_; }
    PrefsStats Stats() const { return stats_; }
    const std::string& Path() const { return path_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    enum class Attempt { Ok, NotAStore, Failed };
    struct AttemptResult {
        Attempt kind;
        std::string reason;
    };

    AttemptResult TryOpen();
    AttemptResult Classify(int rc, const std::string& what) const;
    AttemptResult LoadValues();
    bool WriteRow(const std::string& key, const PrefValue& value, std::string& error);
    void CloseDb();

    std::string path_;
    bool readOnly_ = false;    // opened by OpenToRead
    bool persistent_ = false;  // Open was asked for: a write that misses the file is a failure
    bool failing_ = false;     // the last write missed the file (or it never opened): log once
    std::map<std::string, PrefValue> values_;
    std::set<std::string> unsaved_;  // keys whose latest value is only in memory
    PrefsStats stats_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> upsert_;
};

}  // namespace sj
