/*
 * Wraps SQLite's default VFS so that tests can make the disk look full, count writes and run a
 * hook before each one. Install registers the wrapper as the new default; databases opened after
 * that get a File whose methods forward to the real file stored behind it. Only Write and Sync
 * step in, and only for databases and their write-ahead logs. The switches live in one
 * process-wide State, so they affect all watched files at once.
 */
#include "tests/support/disk_faults.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace sj::test {
namespace {

struct State {
    // Null until Install has run; it doubles as the installed flag.
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::atomic<bool> full{false};
    std::atomic<long> writes{0};
    // Not atomic like the fields above, so replace it only while no other thread is writing
    // through this VFS.
    std::function<void()> beforeWrite;
};

State& S() {
    static State s;
    return s;
}

// Our file: the real one's methods, with writes watched. The real file lives right after it.
struct File {
    // Must stay the first member: SQLite passes a pointer to it, and the casts to File rely on
    // both having the same address.
    sqlite3_file base;
    sqlite3_io_methods methods;
    sqlite3_file* real;
    bool watched;  // a database or its -wal, not the -shm or a temporary file
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
// The order matters: the write is counted even if it then fails, and the hook runs before the full
// check, so a hook that calls SetFull(true) makes this very write fail.
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (reinterpret_cast<File*>(f)->watched) {
        ++S().writes;
        if (S().beforeWrite) S().beforeWrite();
        if (S().full) return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    // A full disk also fails the sync, so data written just before the switch cannot be reported
    // as durable.
    if (reinterpret_cast<File*>(f)->watched && S().full) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->watched = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
    // The real xOpen gets its own VFS, not the wrapper SQLite called us with.
    const int rc = S().real->xOpen(S().real, name, file->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Passing the null on
    // keeps it from closing a file that was never set up.
    if (!file->real->pMethods) {
        f->pMethods = nullptr;
        return rc;
    }
    const sqlite3_io_methods& r = *file->real->pMethods;
    sqlite3_io_methods& m = file->methods;
    m = {};
    // The version tells SQLite which methods it may call, so it must not promise more than the
    // real file has; the later groups are filled in to match.
    m.iVersion = r.iVersion;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (r.iVersion >= 2) {
        m.xShmMap = ShmMap;
        m.xShmLock = ShmLock;
        m.xShmBarrier = ShmBarrier;
        m.xShmUnmap = ShmUnmap;
    }
    if (r.iVersion >= 3) {
        m.xFetch = Fetch;
        m.xUnfetch = Unfetch;
    }
    // The table is inside the File itself, so it stays valid for as long as SQLite keeps the file.
    f->pMethods = &m;
    return rc;
}

}  // namespace

// Call before opening the databases to be watched, as a connection keeps the VFS it was opened
// with. Further calls do nothing.
void DiskFaults::Install() {
    State& s = S();
    if (s.real) return;
    s.real = sqlite3_vfs_find(nullptr);
    // Methods copied here and not replaced, such as xDelete and xAccess, go straight to the real
    // code.
    s.vfs = *s.real;
    s.vfs.zName = "sj-disk-faults";
    // SQLite allocates this many bytes per file, which has to cover our header and the real file
    // that Open places right after it.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    s.vfs.xOpen = Open;
    s.vfs.pAppData = s.real->pAppData;
    sqlite3_vfs_register(&s.vfs, 1);
}

void DiskFaults::SetFull(bool full) { S().full = full; }
void DiskFaults::BeforeWrite(std::function<void()> hook) { S().beforeWrite = std::move(hook); }
// Nothing here resets the count, so compare two readings to measure one step.
long DiskFaults::Writes() { return S().writes; }

}  // namespace sj::test
