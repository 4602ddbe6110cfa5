#pragma once
// One preference store: an SQLite file in WAL mode with synchronous=FULL, mirrored by an
// in-memory copy that serves every read. Each write, or each group of writes, is one
// transaction: durable against a killed process and power loss, and all on disk or none of it.
// One process writes a store at a time (a lock on "<file>.lock"); another one reads it and
// keeps its own writes in memory. The process-wide store behind Prefs is one of these; the
// `prefs` command opens its own.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sj {

using PrefValue = std::variant<int, float, std::string>;

const char* PrefTypeName(const PrefValue& value);  // "int", "float" or "text"

struct PrefsStats {
    std::uint64_t diskWrites = 0;       // values committed to the file
    std::uint64_t unchangedWrites = 0;  // writes of exactly what the key held: no I/O
    std::uint64_t failedWrites = 0;     // commits the file could not take (values kept in memory)
};

enum class PrefsOpen {
    ReadWrite,   // values loaded, writes reach the file
    ReadOnly,    // values loaded, writes stay in memory (Problem() says why)
    MemoryOnly,  // the file could not be used at all: starts empty, writes stay in memory
};

enum class PrefsWrite {
    Saved,       // on disk
    Unchanged,   // the key already held exactly this
    Grouped,     // held until the outermost group of writes ends
    MemoryOnly,  // kept for this run only, for now (Problem() says why)
};

enum class PrefsRead {
    Loaded,     // the store's values are here
    Missing,    // there is no file: no values, and nothing was created
    NotAStore,  // the file is damaged or another program's: left exactly as it was
    Failed,     // it could not be read (permissions, locks, I/O)
};

// A whole-number key whose value must lie in [min, max]: a value outside it, set by hand, is
// repaired when the store is read (with a log line).
struct PrefRange {
    int min = 0;
    int max = 0;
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
    // Commits what is pending, then back to an empty store in memory.
    void Close();

    const PrefValue* Find(const std::string& key) const;  // null when absent
    PrefsWrite Set(const std::string& key, const PrefValue& value);

    // Writes between BeginGroup and its EndGroup reach the file together when the outermost
    // group ends; a nested group joins the outer one. EndGroup is true when all is on disk.
    void BeginGroup();
    bool EndGroup();

    // Writes what is pending (values whose write failed, or a store that could not be opened
    // for writing), at most once a second unless `now` is set. True when nothing is pending.
    bool Flush(bool now = false);
    // Keys whose latest value is only in memory, sorted.
    std::vector<std::string> Unsaved() const;
    // Why writes do not reach the file, in words for the player ("the disk is full"); empty
    // while they do.
    const std::string& Problem() const { return problem_; }

    const std::map<std::string, PrefValue>& Entries() const { return values_; }
    PrefsStats Stats() const { return stats_; }
    const std::string& Path() const { return path_; }

    // Ranges of whole-number keys, for every store of the process (the game sets them once).
    static void Limit(const std::string& key, PrefRange range);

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
        std::string reason;  // for the log
        int code = 0;        // SQLite's result code, when it gave one
    };
    // Look: OpenToRead, which never writes; Frozen: read the file as it stands, making no -shm.
    enum class Access { Write, Read, Look, Frozen };

    AttemptResult TryOpen(Access access, bool load);
    AttemptResult Classify(int rc, const std::string& what) const;
    AttemptResult LoadValues();
    void RepairRanges();
    bool TakeLock();
    bool ReopenForWriting();
    bool Commit();
    bool WriteRow(const std::string& key, const PrefValue& value, std::string& error);
    void CloseDb();
    void Unlock();

    std::string path_;
    bool looking_ = false;     // opened by OpenToRead
    bool persistent_ = false;  // Open was asked for: a write that misses the file is a failure
    bool writable_ = false;    // the file is open for writing and ours to write
    bool otherWriter_ = false; // another process writes this store: stay read-only this run
    bool otherVersion_ = false;  // another version's store: read it, never write it
    bool failing_ = false;     // the last commit missed the file (or it never opened): log once
    int depth_ = 0;            // open groups of writes
    int lockFd_ = -1;
    std::string problem_;
    std::chrono::steady_clock::time_point nextRetry_{};
    std::map<std::string, PrefValue> values_;
    std::set<std::string> pending_;  // keys whose latest value is only in memory
    PrefsStats stats_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::unique_ptr<sqlite3_stmt, StmtFinalizer> upsert_;
};

}  // namespace sj
