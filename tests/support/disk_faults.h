#pragma once
// A disk for the saved-progress store that misbehaves on request: an SQLite file layer over the
// real one, made the default for the whole process by Install(). It can refuse every write as a
// full disk would, and it can call back before each write that would reach a store file (the
// database or its -wal), which the kill tests use to end the process right there.
#include <functional>

namespace sj::test {

class DiskFaults {
public:
    static void Install();  // once per process; later calls do nothing
    // While on, every write and sync of a store file fails as on a full disk.
    static void SetFull(bool full);
    // Called before each write to a store file; none when empty.
    static void BeforeWrite(std::function<void()> hook);
    static long Writes();  // writes to store files so far
};

}  // namespace sj::test
