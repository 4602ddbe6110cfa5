/*
 * Keeps typed values in memory and writes the changed ones to a SQLite file. Open takes a lock
 * file, checks the database and loads its rows; from then on Find answers from values_, while Set
 * updates values_ and puts the key in pending_, which Commit writes out in one transaction. When a
 * commit fails the keys stay in pending_, and later calls to Set, EndGroup or Flush try again,
 * going through ReopenForWriting if the connection was given up. The flags looking_, otherWriter_
 * and otherVersion_ rule out reopening for writing until Close resets them.
 */
#include "platform/prefs/prefs_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/log.h"

namespace sj {
namespace {

// Same compares floats through a 32-bit pattern and Decode checks stored integers against the
// limits of int, so both sizes are fixed here.
static_assert(sizeof(int) == 4 && std::numeric_limits<float>::is_iec559);

// "SJPR" in the file header marks a file as ours, so another program's database is never
// mistaken for an empty store.
constexpr int kApplicationId = 0x534A5052;
// The layout this program writes; a store with a higher number is a later version's.
constexpr int kVersion = 1;
// Long enough to ride out another process's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 500;
// How often writes that missed the file are tried again.
constexpr std::chrono::seconds kRetryEvery{1};

// `value` has no declared type, so each row keeps the storage class it was written with:
// INTEGER for int, REAL for float (NULL for a NaN, which SQLite cannot store), TEXT for text.
std::string CreateSchemaSql() {
    // Table and marks are made in one transaction, so an interrupted creation leaves a file that
    // still counts as fresh in TryOpen, not a table without our application id.
    return "BEGIN;"
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
           " WITHOUT ROWID;"
           "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version = " + std::to_string(kVersion) + ";"
           "COMMIT;";
}
// The type is replaced along with the value, so a key that changes from int to text keeps a single
// row whose two columns agree.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

bool Exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link counts as existing and its name is
    // not treated as free.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// A new or renamed directory entry survives power loss only once its directory is synced.
void SyncDir(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates dir and its missing parents (0700, as the data directory should be).
bool MakeDirs(const std::string& dir, std::string& error) {
    std::filesystem::path sofar;
    // For "/a/b" the loop visits "/", "/a" and "/a/b", creating what is missing on the way down.
    // EEXIST is accepted because another process may create the directory between the check and
    // mkdir.
    for (const auto& part : std::filesystem::path(dir)) {
        sofar /= part;
        const std::string p = sofar.string();
        if (Exists(p)) continue;
        if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + p + ": " + std::strerror(errno);
            return false;
        }
        SyncDir(sofar.parent_path().string());
    }
    return true;
}

// Moves path and its -wal/-shm/-journal files to a free name beside it. The side files go
// first: a stale -wal left next to a fresh store would be replayed into it.
std::string MoveAside(const std::string& path, std::string& error) {
    static constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
    // The side names count too, because rename replaces an existing target: a leftover "-wal"
    // under the chosen name would be overwritten.
    const auto taken = [](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* side : kSideFiles)
            if (Exists(name + side)) return true;
        return false;
    };
    // With the clock at 1000, prefs.db becomes prefs.db.corrupt-1000; if that is taken,
    // prefs.db.corrupt-1000-1, then -2. The side files get the same stem, as in
    // prefs.db.corrupt-1000-wal, so SQLite still finds them beside the moved database.
    const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    for (int n = 1; taken(aside); ++n) aside = base + "-" + std::to_string(n);

    for (const char* side : kSideFiles) {
        const std::string from = path + side;
        if (Exists(from) && std::rename(from.c_str(), (aside + side).c_str()) != 0) {
            error = "cannot rename " + from + ": " + std::strerror(errno);
            return "";
        }
    }
    // The store itself is renamed last, so an earlier failure leaves it under its own name and the
    // caller must not start a fresh one.
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot rename " + path + ": " + std::strerror(errno);
        return "";
    }
    SyncDir(ParentOf(path));
    return aside;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

using Rows = std::vector<std::string>;

// Runs sql and collects the first column of each row as text.
int QueryColumn(sqlite3* db, const char* sql, Rows& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // A NULL column comes back as a null pointer and is collected as an empty string, which
        // keeps one entry for each row.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE is the normal end of the loop and is turned into SQLITE_OK. After any other
    // code, rows may hold the part that was read before the error.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// TryOpen compares this list with Columns exactly, order included, to recognise the current
// layout. The last entry ends in a colon because value has no declared type.
const Rows kColumns{"key:TEXT", "type:TEXT", "value:"};

// The prefs table's columns as name:type, in order.
Rows Columns(sqlite3* db) {
    // If there is no prefs table the query gives no rows; the empty list differs from kColumns and
    // is not Readable, so TryOpen loads nothing from such a file.
    Rows columns;
    QueryColumn(db, "SELECT name || ':' || type FROM pragma_table_info('prefs') ORDER BY cid", columns);
    return columns;
}

// A table that has our three columns among others can still be read.
bool Readable(const Rows& columns) {
    for (const std::string& wanted : kColumns)
        if (std::find(columns.begin(), columns.end(), wanted) == columns.end()) return false;
    return true;
}

// One table serves all stores in the process and is created on first use, so limits can be set
// before a store is opened and they outlast Close.
std::map<std::string, PrefRange>& Ranges() {
    static std::map<std::string, PrefRange> ranges;
    return ranges;
}

// Why the file at path takes no writes, in words for the player.
std::string WhyNotWritable(const std::string& path, int rc) {
    // The broadest cause is tested first: a read-only or full disk would also make the later
    // checks fail, and would then be blamed on the file or folder. The low byte of rc is the
    // primary SQLite code; callers without one pass 0. SQLITE_FULL is tested again below for the
    // case where statvfs itself fails.
    const std::string dir = ParentOf(path);
    struct statvfs fs {};
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return "the disk is read-only";
        if ((rc & 0xff) == SQLITE_FULL || fs.f_bavail == 0) return "the disk is full";
    }
    if ((rc & 0xff) == SQLITE_FULL) return "the disk is full";
    if (Exists(path) && ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) return "the folder is read-only";
    if ((rc & 0xff) == SQLITE_READONLY) return "the file is read-only";
    return "the disk reports an error";
}

// A -wal or -shm left read-only by a run on a read-only file would make every later write
// fail: it takes the store file's own permissions again.
void RepairSideFiles(const std::string& path) {
    struct stat st {};
    // Nothing is changed when the store file is missing or not writable itself, since its
    // permissions are the ones being copied.
    if (::stat(path.c_str(), &st) != 0 || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* side : {"-wal", "-shm"}) {
        const std::string file = path + side;
        if (Exists(file) && ::access(file.c_str(), W_OK) != 0)
            ::chmod(file.c_str(), st.st_mode & 07777);
    }
}

// A file on a read-only or full disk that has no -wal is read as it stands ("immutable"), since
// SQLite cannot make the -shm it would otherwise need beside it.
bool CanReadFrozen(const std::string& path) {
    struct stat st {};
    // An immutable open does not look at the -wal, so commits still waiting there would be missed
    // without notice. Only a missing or empty -wal lets the file be read this way.
    return ::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0;
}

std::string FrozenUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        // These characters have a meaning in a URI and must be escaped, or SQLite would open
        // another name. '?' is 0x3F, so its halves 3 and 15 give "%3F", and "/a?b" becomes
        // "file:/a%3Fb?immutable=1".
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

std::string Join(const std::set<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) out += (out.empty() ? "\"" : ", \"") + key + "\"";
    return out;
}

std::string Describe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, sqlite3_value_double(v));
            return std::string(buf, r.ptr);
        }
        case SQLITE_TEXT: {
            // The text is fetched before its byte count, because sqlite3_value_text may convert
            // the value and the count must describe the converted form. Decode keeps the same
            // order.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            std::string s(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(v)));
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "text \"" + s + "\"";
        }
        case SQLITE_BLOB: return "binary data";
        default: return "nothing";
    }
}

// The value of a row as its type, or nothing when it does not fit (a hand-edited file).
std::optional<PrefValue> Decode(const std::string& type, sqlite3_value* v) {
    const int storage = sqlite3_value_type(v);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 i = sqlite3_value_int64(v);
        // A stored 2147483648 is one above the largest int; it reads as absent and is not wrapped
        // to a negative number.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return PrefValue(static_cast<int>(i));
    }
    if (type == "float") {
        if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (storage == SQLITE_INTEGER) {
            // A hand-written whole number is fine as long as a float holds it exactly.
            const sqlite3_int64 i = sqlite3_value_int64(v);
            // A float has 24 significant bits, so whole numbers are exact up to 16777216; 16777217
            // would be rounded and is refused.
            if (i < -(1 << 24) || i > (1 << 24)) return std::nullopt;
            return PrefValue(static_cast<float>(i));
        }
        if (storage != SQLITE_FLOAT) return std::nullopt;
        const double d = sqlite3_value_double(v);
        // A finite double such as 1e39 is beyond the range of float and is refused, while an
        // infinity passes, since a float can hold it.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            return std::nullopt;
        return PrefValue(static_cast<float>(d));
    }
    if (type == "text") {
        if (storage != SQLITE_TEXT) return std::nullopt;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto size = static_cast<size_t>(sqlite3_value_bytes(v));
        return PrefValue(std::string(text ? text : "", size));
    }
    return std::nullopt;
}

// Same type and same value; floats by their bits, so -0 differs from 0 and a NaN equals itself.
bool Same(const PrefValue& a, const PrefValue& b) {
    // The type check comes first, so int 1 and float 1 count as different and std::get below
    // cannot throw.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(fb);
    }
    return a == b;
}

}  // namespace

// The names follow the order of the variant's alternatives and are the ones Decode understands, so
// changing either side makes existing rows unreadable. They are string literals, which lets
// WriteRow bind them without a copy.
const char* PrefTypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "text";
    }
}

void PrefsStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefsStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::Limit(const std::string& key, PrefRange range) { Ranges()[key] = range; }

// The prepared statement goes before the connection it belongs to. The lock, values_ and pending_
// are left alone, so a store can drop a failed connection and still serve reads and keep its
// unsaved changes.
void PrefsStore::CloseDb() {
    upsert_.reset();
    db_.reset();
    writable_ = false;
}

void PrefsStore::Unlock() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing it releases the lock
    lockFd_ = -1;
}

void PrefsStore::Close() {
    // Flush refuses to write inside a group, so the depth is cleared first; an unfinished group is
    // therefore written here as well.
    depth_ = 0;
    if (persistent_ && !pending_.empty()) Flush(true);
    // The database is closed while the lock is still held, so another process cannot take the lock
    // while this connection is open.
    CloseDb();
    Unlock();
    path_.clear();
    persistent_ = false;
    looking_ = false;
    otherWriter_ = false;
    otherVersion_ = false;
    failing_ = false;
    problem_.clear();
    nextRetry_ = {};
    // Whatever the last flush could not write is dropped here, together with the counters. Open
    // and OpenToRead both begin with Close and rely on this clean state.
    values_.clear();
    pending_.clear();
    stats_ = {};
}

bool PrefsStore::TakeLock() {
    if (lockFd_ >= 0) return true;
    // The lock is on a file of its own, so it stays in place when MoveAside renames the store and
    // a fresh one is created.
    const std::string lockPath = path_ + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock needs only an open descriptor, so a lock file that may not be written can still be
    // locked through a read-only one.
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the game. Only EWOULDBLOCK proves
    // that another holder exists; other errors leave otherWriter_ unset, so ReopenForWriting may
    // try again.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) otherWriter_ = true;
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

PrefsOpen PrefsStore::Open(const std::string& path) {
    Close();
    persistent_ = true;
    failing_ = true;  // until the file is known to work; the reason is logged below
    if (path.empty()) {
        problem_ = "no save file was given";
        Log::Error("prefs: no store path given; changes are kept for this run only");
        return PrefsOpen::MemoryOnly;
    }
    std::error_code ec;
    // The path is made absolute so that a later change of working directory cannot send
    // ReopenForWriting to another file. In /home, "saves/../prefs.db" becomes "/home/prefs.db".
    path_ = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec) path_ = path;

    std::string error;
    if (!MakeDirs(ParentOf(path_), error)) {
        problem_ = WhyNotWritable(ParentOf(path_), 0);
        Log::Error("prefs: " + error + "; changes are kept for this run only");
        return PrefsOpen::MemoryOnly;
    }
    AttemptResult result{Attempt::Failed, "", 0};
    if (!TakeLock()) {
        result.reason = otherWriter_ ? "another copy of the game is using it"
                                     : std::string("cannot create ") + path_ + ".lock: " + std::strerror(errno);
    } else {
        // At most two rounds: a first result of NotAStore moves the file aside and the second
        // round creates a fresh one. A plain failure, or any failure in the second round, ends the
        // loop without renaming anything.
        for (int attempt = 0;; ++attempt) {
            result = TryOpen(Access::Write, true);
            if (result.kind == Attempt::Ok) break;
            // The connection is closed before the file is renamed, and rows loaded before the
            // error are discarded so they cannot leak into the fresh store.
            CloseDb();
            values_.clear();
            if (result.kind == Attempt::Failed || attempt > 0) break;
            const std::string aside = MoveAside(path_, error);
            if (aside.empty()) {
                problem_ = WhyNotWritable(path_, 0);
                Log::Error("prefs: " + path_ + " is not a readable store (" + result.reason +
                           ") and could not be moved aside: " + error +
                           "; changes are kept for this run only");
                return PrefsOpen::MemoryOnly;
            }
            Log::Warning("prefs: " + path_ + " is not a readable store (" + result.reason +
                         "); moved it aside to " + aside + " and started a fresh store");
        }
    }
    if (result.kind == Attempt::Ok && otherVersion_) {
        problem_ = "it was saved by another version of the game";
        Log::Warning("prefs: " + path_ + " was saved by another version of the game (" + result.reason +
                     "); its progress is read and nothing is written to it");
        CloseDb();
        return PrefsOpen::ReadOnly;
    }
    // SQLite may fall back to a read-only connection although writing was asked for, so an Ok
    // result alone does not prove that the file takes writes.
    if (result.kind == Attempt::Ok && sqlite3_db_readonly(db_.get(), "main") != 1) {
        writable_ = true;
        failing_ = false;
        // Repaired keys land in pending_, so the Commit that follows writes the corrected values
        // at once; with nothing to repair it returns without touching the file.
        RepairRanges();
        Commit();
        return PrefsOpen::ReadWrite;
    }

    // The file takes no writes (another copy of the game, a read-only file or disk, a full disk,
    // a fault): it is read, and writes wait in memory until it takes them.
    if (result.kind == Attempt::Ok) result = {Attempt::Failed, "the file is read-only", SQLITE_READONLY};
    problem_ = otherWriter_ ? result.reason : WhyNotWritable(path_, result.code);
    CloseDb();
    values_.clear();
    // A file that does not exist counts as an empty store that was read successfully, so the
    // result is ReadOnly and changes wait until the file can be created.
    AttemptResult read = Exists(path_) ? TryOpen(Access::Read, true) : AttemptResult{Attempt::Ok, "", 0};
    // An ordinary read-only open is tried first because it sees the -wal; the frozen one is a
    // fallback for when that fails and no -wal content would be missed.
    if (read.kind == Attempt::Failed && CanReadFrozen(path_)) {
        CloseDb();
        values_.clear();
        read = TryOpen(Access::Frozen, true);
    }
    CloseDb();
    if (read.kind != Attempt::Ok) {
        values_.clear();
        Log::Error("prefs: cannot open " + path_ + ": " + result.reason + "; " + read.reason +
                   "; changes are kept for this run only");
        return PrefsOpen::MemoryOnly;
    }
    RepairRanges();
    if (otherWriter_)
        Log::Warning("prefs: " + path_ + " is in use by another copy of the game; this run shows its "
                     "progress and saves nothing");
    else
        Log::Error("prefs: cannot write to " + path_ + ": " + problem_ +
                   (result.reason == problem_ ? "" : " (" + result.reason + ")") +
                   "; its progress is read, and changes wait in memory until it can be written");
    return PrefsOpen::ReadOnly;
}

// Reads a store without claiming it: no lock is taken and persistent_ stays false after Close, so
// Set changes memory only and Commit refuses. Missing is returned with `why` untouched; the other
// failures fill it in.
PrefsRead PrefsStore::OpenToRead(const std::string& path, std::string& why) {
    Close();
    looking_ = true;
    failing_ = true;
    std::error_code ec;
    path_ = std::filesystem::absolute(path, ec).lexically_normal().string();
    if (ec) path_ = path;
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return PrefsRead::Missing;
        why = std::strerror(errno);
        return PrefsRead::Failed;
    }
    AttemptResult result = TryOpen(Access::Look, true);
    if (result.kind == Attempt::Failed && CanReadFrozen(path_)) {
        CloseDb();
        values_.clear();
        result = TryOpen(Access::Frozen, true);
    }
    if (result.kind == Attempt::Ok) return PrefsRead::Loaded;
    CloseDb();
    values_.clear();
    why = result.reason;
    return result.kind == Attempt::NotAStore ? PrefsRead::NotAStore : PrefsRead::Failed;
}

PrefsStore::AttemptResult PrefsStore::Classify(int rc, const std::string& what) const {
    // Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT. The message is that of the connection's latest call, so
    // Classify has to run before any further SQLite call.
    const int primary = rc & 0xff;
    const std::string message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    // Only a file that SQLite finds damaged or foreign is moved aside; locks, permissions and
    // I/O errors leave it untouched, since the data in it may be fine.
    const bool foreign = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {foreign ? Attempt::NotAStore : Attempt::Failed, what + ": " + message, rc};
}

PrefsStore::AttemptResult PrefsStore::TryOpen(Access access, bool load) {
    // This is noted before the open, since SQLite creates a missing file; at the end it decides
    // whether the directory needs a sync.
    const bool existed = Exists(path_);
    if (access == Access::Write) RepairSideFiles(path_);
    sqlite3* raw = nullptr;
    const bool frozen = access == Access::Frozen;
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                              : SQLITE_OPEN_READONLY | (frozen ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(frozen ? FrozenUri(path_).c_str() : path_.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when the open fails, so db_ takes it before rc is
    // looked at; that way it gets closed, and Classify can read its message.
    db_.reset(raw);
    if (rc != SQLITE_OK) return Classify(rc, "open");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file proves to be a store, closing must not fold its -wal into it or delete
    // it: a file that is moved aside keeps everything it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    Rows check;
    if ((rc = QueryColumn(raw, "PRAGMA quick_check", check)) != SQLITE_OK)
        return Classify(rc, "check");
    // An intact database answers with the single row "ok"; otherwise the rows describe the damage
    // and the first becomes the reason.
    if (check != Rows{"ok"})
        return {Attempt::NotAStore, "check: " + (check.empty() ? "no answer" : check[0])};

    Rows appId, objects, version;
    if ((rc = QueryColumn(raw, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryColumn(raw, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK ||
        (rc = QueryColumn(raw, "PRAGMA user_version", version)) != SQLITE_OK)
        return Classify(rc, "schema");
    // An id of 0 with no schema objects is an empty or just created file. A database with id 0 but
    // some tables is neither fresh nor ours and is reported as NotAStore.
    const bool fresh = appId == Rows{"0"} && objects == Rows{"0"};
    const bool ours = appId == Rows{std::to_string(kApplicationId)};
    if (!fresh && !ours) return {Attempt::NotAStore, "another program's database"};

    // A store with our mark but another layout is another version's: read what can be read.
    const Rows columns = fresh ? kColumns : Columns(raw);
    const int layout = version.empty() ? 0 : std::atoi(version[0].c_str());
    std::string otherVersion;
    // Layout 3 with an extra column gives "layout 3, other columns". Only a higher number counts
    // as another version; a lower one passes if the columns match.
    if (!fresh && layout > kVersion) otherVersion = "layout " + std::to_string(layout);
    if (columns != kColumns) otherVersion += (otherVersion.empty() ? "" : ", ") + std::string("other columns");
    if (!otherVersion.empty()) {
        otherVersion_ = true;
        // This path returns before checkpointing on close is switched back on, so closing leaves
        // the other version's -wal as it was.
        const AttemptResult loaded = load && Readable(columns) ? LoadValues() : AttemptResult{Attempt::Ok, "", 0};
        return loaded.kind == Attempt::Ok ? AttemptResult{Attempt::Ok, otherVersion, 0} : loaded;
    }
    // Read access ends here, before anything that would change the file. A fresh file has no prefs
    // table, so selecting from it would fail and it is taken as empty.
    if (access != Access::Write) return fresh || !load ? AttemptResult{Attempt::Ok, "", 0} : LoadValues();

    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    const bool readOnly = sqlite3_db_readonly(raw, "main") == 1;
    Rows mode;
    if ((rc = QueryColumn(raw, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK)
        return Classify(rc, "journal mode");
    if (mode != Rows{"wal"} && !readOnly)
        return {Attempt::Failed, "journal mode: cannot switch to WAL", SQLITE_CANTOPEN};
    // In WAL mode, FULL syncs the log at each commit, which is what puts a write on disk by the
    // time Set returns. The setting belongs to the connection and has to be made at every open.
    if ((rc = Exec(raw, "PRAGMA synchronous = FULL")) != SQLITE_OK)
        return Classify(rc, "synchronous");
    if (fresh && (rc = Exec(raw, CreateSchemaSql().c_str())) != SQLITE_OK) {
        // The reason is taken first, because the ROLLBACK would replace the connection's error
        // message.
        const AttemptResult result = Classify(rc, "create");
        Exec(raw, "ROLLBACK");
        return result;
    }

    sqlite3_stmt* stmt = nullptr;
    // Preparing needs the prefs table to exist, so this comes after the schema is created. The
    // statement is reused for each row until CloseDb.
    rc = sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    upsert_.reset(stmt);
    if (rc != SQLITE_OK) return Classify(rc, "prepare");

    // ReopenForWriting passes load as false: values_ then holds newer values than the file, and
    // loading would overwrite them.
    const AttemptResult loaded = load ? LoadValues() : AttemptResult{Attempt::Ok, "", 0};
    if (loaded.kind == Attempt::Ok && !existed) SyncDir(ParentOf(path_));
    return loaded;
}

PrefsStore::AttemptResult PrefsStore::LoadValues() {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value, typeof(key) FROM prefs", -1,
                                &raw, nullptr);
    // Ownership is taken before rc is checked, so each return below finalizes the statement.
    const std::unique_ptr<sqlite3_stmt, StmtFinalizer> select(raw);
    if (rc != SQLITE_OK) return Classify(rc, "read");
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string type = typeText ? typeText : "";
        const auto* keyStorage = reinterpret_cast<const char*>(sqlite3_column_text(raw, 3));
        std::optional<PrefValue> value;
        // A TEXT column can still hold a blob, which would read as a text key here; typeof tells
        // them apart and such a row is skipped with a warning.
        if (keyStorage && std::string(keyStorage) == "text")
            value = Decode(type, sqlite3_column_value(raw, 2));
        if (value) {
            values_.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("prefs: \"" + EscapeForLog(key) + "\" in " + path_ + " holds " +
                         Describe(sqlite3_column_value(raw, 2)) + ", which is not a valid " +
                         (type.empty() ? std::string("value") : type) + "; it reads as absent");
        }
    }
    // Stopping on anything but SQLITE_DONE means the table was read only in part. The rows already
    // in values_ stay there, and the callers clear them.
    if (rc != SQLITE_DONE) return Classify(rc, "read");
    return {Attempt::Ok, "", 0};
}

void PrefsStore::RepairRanges() {
    for (const auto& [key, range] : Ranges()) {
        const auto it = values_.find(key);
        const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
        // Absent keys and keys of another type are skipped. With a range of 1 to 5, a saved 9
        // becomes 5 and a saved 0 becomes 1.
        if (!value || (*value >= range.min && *value <= range.max)) continue;
        const int repaired = std::clamp(*value, range.min, range.max);
        Log::Warning("prefs: \"" + key + "\" in " + path_ + " held " + std::to_string(*value) +
                     ", outside " + std::to_string(range.min) + " to " + std::to_string(range.max) +
                     "; it reads as " + std::to_string(repaired));
        it->second = repaired;
        if (!looking_) pending_.insert(key);
    }
}

// The pointer leads into values_, so it must not be kept across Close or Open, which clear the
// map.
const PrefValue* PrefsStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

PrefsWrite PrefsStore::Set(const std::string& key, const PrefValue& value) {
    const auto it = values_.find(key);
    // An equal value that is already on disk costs no write. If its key is still in pending_, the
    // call goes on to Commit, so repeating a Set also retries a save that failed.
    if (it != values_.end() && Same(it->second, value)) {
        ++stats_.unchangedWrites;
        if (!persistent_) return PrefsWrite::MemoryOnly;
        if (!pending_.contains(key)) return PrefsWrite::Unchanged;
    } else if (it == values_.end()) {
        values_.emplace(key, value);
    } else {
        it->second = value;
    }
    if (!persistent_) return PrefsWrite::MemoryOnly;
    // Memory is updated before the key is marked, which keeps the rule that each key in pending_
    // has an entry in values_; Commit depends on it.
    pending_.insert(key);
    if (depth_ > 0) return PrefsWrite::Grouped;
    return Commit() ? PrefsWrite::Saved : PrefsWrite::MemoryOnly;
}

void PrefsStore::BeginGroup() { ++depth_; }

bool PrefsStore::EndGroup() {
    // With two groups open, the first call lowers the depth to 1 and returns false, and the second
    // reaches 0 and commits. A call with no group open also commits and leaves the depth at 0.
    if (depth_ > 0 && --depth_ > 0) return false;
    return Commit();
}

bool PrefsStore::Flush(bool now) {
    if (pending_.empty()) return true;
    // Even an urgent flush waits for the group to end, so the file does not receive half of a
    // group.
    if (depth_ > 0) return false;
    if (now) nextRetry_ = {};
    if (std::chrono::steady_clock::now() < nextRetry_) return false;
    return Commit();
}

std::vector<std::string> PrefsStore::Unsaved() const { return {pending_.begin(), pending_.end()}; }

bool PrefsStore::ReopenForWriting() {
    // These states last until Close. A run that found another writer therefore does not start
    // writing later over progress it never loaded, even if that writer has gone.
    if (looking_ || otherWriter_ || otherVersion_ || path_.empty()) return false;
    std::string error;
    if (!MakeDirs(ParentOf(path_), error) || !TakeLock()) return false;
    CloseDb();
    const AttemptResult result = TryOpen(Access::Write, false);
    // The file may have changed since Open, so it goes through the full set of checks again; a
    // foreign file is refused here and not moved aside.
    if (result.kind != Attempt::Ok || otherVersion_ || sqlite3_db_readonly(db_.get(), "main") == 1) {
        problem_ = otherVersion_ ? "it was saved by another version of the game" : WhyNotWritable(path_, result.code);
        CloseDb();
        return false;
    }
    writable_ = true;
    return true;
}

bool PrefsStore::Commit() {
    if (pending_.empty()) return true;
    if (!persistent_) return false;
    const auto clock = std::chrono::steady_clock::now();
    // A store that cannot be written now is tried again, though not on every write.
    if (!writable_ && (clock < nextRetry_ || !ReopenForWriting())) {
        nextRetry_ = std::max(nextRetry_, clock + kRetryEvery);
        ++stats_.failedWrites;
        return false;
    }
    std::string error;
    // IMMEDIATE takes the write lock at the start, so waiting for another connection happens here
    // and not halfway through the rows. All pending keys share the transaction and are saved
    // together or not at all.
    int rc = Exec(db_.get(), "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db_.get());
    for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key)
        if (!WriteRow(*key, values_.at(*key), error)) rc = sqlite3_extended_errcode(db_.get());
    if (rc == SQLITE_OK && (rc = Exec(db_.get(), "COMMIT")) != SQLITE_OK) error = sqlite3_errmsg(db_.get());
    if (rc == SQLITE_OK) {
        stats_.diskWrites += pending_.size();
        pending_.clear();
        // failing_ is set by an earlier failure or by an Open that could not write, so ordinary
        // commits log nothing.
        if (failing_) Log::Info("prefs: writes reach " + path_ + " again");
        failing_ = false;
        problem_.clear();
        return true;
    }
    // SQLite rolls back by itself after some errors; autocommit is off only while a transaction is
    // still open. The error text was copied earlier, so this call cannot replace it.
    if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
    ++stats_.failedWrites;
    problem_ = WhyNotWritable(path_, rc);
    nextRetry_ = clock + kRetryEvery;
    // Only the first failure of a series is logged; otherwise a full disk would add a line for
    // each retry.
    if (!failing_)
        Log::Error("prefs: could not save " + EscapeForLog(Join(pending_)) + " to " + path_ + ": " + error +
                   "; the values are kept and written as soon as the file takes them");
    failing_ = true;
    // A full disk or a lock may clear with the same connection; anything else is opened afresh.
    const int primary = rc & 0xff;
    // CloseDb clears writable_, which sends the next Commit through ReopenForWriting. After a full
    // disk or a lock writable_ stays true, and the next Set tries the same connection at once.
    if (primary != SQLITE_FULL && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) CloseDb();
    return false;
}

bool PrefsStore::WriteRow(const std::string& key, const PrefValue& value, std::string& error) {
    sqlite3_stmt* stmt = upsert_.get();
    // The size is passed explicitly, so a key with a zero byte inside is kept whole. SQLITE_STATIC
    // means SQLite makes no copy: key and value must stay alive until the bindings are cleared.
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 2, PrefTypeName(value), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        if (const int* i = std::get_if<int>(&value)) {
            rc = sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Each float converts to double exactly, so Decode can narrow it back without loss. A
            // NaN is stored as NULL, which Decode turns into a NaN for the type "float".
            rc = std::isnan(*f) ? sqlite3_bind_null(stmt, 3) : sqlite3_bind_double(stmt, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(value);
            rc = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_.get());
    // A statement that has been stepped must be reset before it can be bound again, so this runs
    // after failures too; the message is copied before it.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);  // the bound texts are the caller's
    return rc == SQLITE_DONE;
}

}  // namespace sj
