// What the game sees through the six operations: types, defaults, persistence, built keys,
// and which writes reach the disk.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sys/stat.h>

#include "platform/core/log.h"
#include "tests/platform/prefs/prefs_fixture.h"

namespace sj {
namespace {

using PrefsValues = PrefsFixture;
using Limits = std::numeric_limits<float>;

// Exercises the static Prefs calls as a game would and checks what it reads back, both in the same
// run and after closing and reopening. Several tests loop over those two states, so the same
// expectations apply to the values in memory and to those loaded from the file. Whether a write
// reached the disk is judged by the Stats counters, the size of the -wal file, or a separate
// connection or store. Floats are compared through Bits where the exact value matters, because ==
// calls 0.0 and -0.0 equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// A missing file gives -1, not 0, so the creation of a file counts as growth as well.
off_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST_F(PrefsValues, AbsentKeysReadZeroEmptyOrTheDefault) {
    // The first pass runs before any Open, when Prefs works from memory alone; absent keys must
    // read the same in both states.
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file store" : "memory store");
        if (onDisk) {
            ASSERT_TRUE(Prefs::Open(path_));
        }
        EXPECT_EQ(Prefs::GetInt("Cash"), 0);
        EXPECT_EQ(Prefs::GetFloat("Music"), 0.0f);
        EXPECT_EQ(Prefs::GetString("sysString"), "");
        EXPECT_EQ(Prefs::GetInt("Cash", 7), 7);
        EXPECT_EQ(Prefs::GetFloat("Music", 0.25f), 0.25f);
        EXPECT_EQ(Prefs::GetString("sysString", "x"), "x");
    }
}

TEST_F(PrefsValues, ValuesRoundTripExactlyThroughTheFile) {
    const int ints[] = {0, 1, -1, 500, std::numeric_limits<int>::max(),
                        std::numeric_limits<int>::min()};
    // Covers both zeros, the smallest denormals, the largest finite values, the infinities and
    // NaN, which a careless conversion to text or rounding would change.
    const float floats[] = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, Limits::min(), Limits::denorm_min(),
                            -Limits::denorm_min(), Limits::max(), -Limits::max(),
                            Limits::infinity(), -Limits::infinity(), Limits::quiet_NaN()};
    // The text with a NUL inside needs its length of 10 spelled out, 3 + 1 + 6, or the string
    // would end at "nul".
    const std::string texts[] = {"",
                                 "20240131",
                                 "h\xC3\xA9llo \xF0\x9F\x90\x8A",
                                 "tab\there\nnew line",
                                 std::string("nul\0inside", 10),
                                 "'; DROP TABLE prefs; --",
                                 std::string(100000, 'x')};
    ASSERT_TRUE(Prefs::Open(path_));
    for (size_t i = 0; i < std::size(ints); ++i) Prefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        Prefs::SetString("t" + std::to_string(i), texts[i]);
    // Keys are outside text too.
    Prefs::SetInt("'); DELETE FROM prefs; --", 9);
    // The key is 4 bytes long with a NUL as its second. The check on "k" further down shows that
    // it was not cut short there.
    Prefs::SetInt(std::string("k\0ey", 4), 10);

    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopening" : "same run");
        if (reopened) {
            // Closing drops the values held in memory, so the second pass reads what the file
            // kept.
            Prefs::Close();
            ASSERT_TRUE(Prefs::Open(path_));
        }
        for (size_t i = 0; i < std::size(ints); ++i)
            EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i)), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) {
            const float got = Prefs::GetFloat("f" + std::to_string(i));
            // NaN is not equal even to itself, so the test asks only that a NaN comes back.
            if (std::isnan(floats[i])) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                EXPECT_EQ(Bits(got), Bits(floats[i])) << "float " << floats[i];
            }
        }
        for (size_t i = 0; i < std::size(texts); ++i)
            EXPECT_EQ(Prefs::GetString("t" + std::to_string(i)), texts[i]);
        EXPECT_EQ(Prefs::GetInt("'); DELETE FROM prefs; --"), 9);
        EXPECT_EQ(Prefs::GetInt(std::string("k\0ey", 4)), 10);
        EXPECT_EQ(Prefs::GetInt("k"), 0);
    }
}

TEST_F(PrefsValues, AKeyHoldsOneTypeAtATime) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Player", 3);
    // The float takes the place of the int under this key; the two are not kept side by side.
    Prefs::SetFloat("Player", 1.5f);
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopening" : "same run");
        if (reopened) {
            Prefs::Close();
            ASSERT_TRUE(Prefs::Open(path_));
        }
        EXPECT_EQ(Prefs::GetFloat("Player"), 1.5f);
        // A read of the wrong type gives the default and converts nothing: 1.5 is not cut down to
        // 1.
        EXPECT_EQ(Prefs::GetInt("Player"), 0);
        EXPECT_EQ(Prefs::GetInt("Player", 4), 4);
        EXPECT_EQ(Prefs::GetString("Player"), "");
    }
    // Text is not parsed as a number either, so "3" still reads as 0 through GetInt.
    Prefs::SetString("Player", "3");
    EXPECT_EQ(Prefs::GetString("Player"), "3");
    EXPECT_EQ(Prefs::GetFloat("Player"), 0.0f);
    EXPECT_EQ(Prefs::GetInt("Player"), 0);
}

TEST_F(PrefsValues, BuiltKeysAreDistinctAndCaseSensitive) {
    const std::pair<std::string, int> written[] = {
        {"UnlockedLevels" + std::to_string(3), 5},
        {"UnlockedLevel" + std::to_string(3), 7},
        {"UnlockedLevels" + std::to_string(-1), 2},
        {"Player" + std::to_string(1) + "Color" + std::to_string(2), 1},
        {"Player" + std::to_string(1), 1},
    };
    // Near misses of the written keys: a padded number, an added underscore, other case, and bare
    // prefixes. Each must read as absent.
    const std::string neverWritten[] = {"UnlockedLevels03", "UnlockedLevels_3", "unlockedlevels3",
                                        "UnlockedLevels", "Player12", "Player1Color"};
    ASSERT_TRUE(Prefs::Open(path_));
    for (const auto& [key, value] : written) Prefs::SetInt(key, value);
    // Takes UnlockedLevels3 from 5 to 6, while UnlockedLevel3, one letter shorter, must stay at 7.
    Prefs::SetInt("UnlockedLevels3", Prefs::GetInt("UnlockedLevels3") + 1);  // advancing one ...
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels3"), 6);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel3"), 7);  // ... never changes the other
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels-1"), 2);
    EXPECT_EQ(Prefs::GetInt("Player1Color2"), 1);
    EXPECT_EQ(Prefs::GetInt("Player1"), 1);
    for (const std::string& key : neverWritten) EXPECT_EQ(Prefs::GetInt(key), 0) << key;
}

TEST_F(PrefsValues, OnlyAChangedValueReachesTheDisk) {
    ASSERT_TRUE(Prefs::Open(path_));
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*write)();
        bool reachesDisk;
    };
    // Each step is judged against the value that the steps before it left, so their order matters.
    // A change of type counts as a change even for the same number, as with 6 and 6.0f. Floats do
    // not follow ==: -0.0f after 0.0f is written, although the two are equal, and a repeated NaN
    // is not, although NaN differs from itself.
    const Step steps[] = {
        {"first int", [] { Prefs::SetInt("Cash", 5); }, true},
        {"same int", [] { Prefs::SetInt("Cash", 5); }, false},
        {"other int", [] { Prefs::SetInt("Cash", 6); }, true},
        {"same number as float", [] { Prefs::SetFloat("Cash", 6.0f); }, true},
        {"same float", [] { Prefs::SetFloat("Cash", 6.0f); }, false},
        {"first float", [] { Prefs::SetFloat("Music", 0.0f); }, true},
        {"negative zero", [] { Prefs::SetFloat("Music", -0.0f); }, true},
        {"negative zero again", [] { Prefs::SetFloat("Music", -0.0f); }, false},
        {"nan", [] { Prefs::SetFloat("Music", Limits::quiet_NaN()); }, true},
        {"same nan", [] { Prefs::SetFloat("Music", Limits::quiet_NaN()); }, false},
        {"empty text", [] { Prefs::SetString("sysString", ""); }, true},
        {"empty text again", [] { Prefs::SetString("sysString", ""); }, false},
        {"text", [] { Prefs::SetString("sysString", "1"); }, true},
        {"same text", [] { Prefs::SetString("sysString", "1"); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const PrefsStats before = Prefs::Stats();
        // In WAL mode a commit appends to this file, so its size confirms the counters
        // independently. It grows steadily only until a checkpoint lets the log start over, so the
        // steps need to stay few and small.
        const off_t walBefore = FileSize(path_ + "-wal");
        step.write();
        const PrefsStats after = Prefs::Stats();
        EXPECT_EQ(after.diskWrites - before.diskWrites, step.reachesDisk ? 1u : 0u);
        // Every step must count as exactly one of the two, a disk write or an unchanged write.
        EXPECT_EQ(after.unchangedWrites - before.unchangedWrites, step.reachesDisk ? 0u : 1u);
        if (step.reachesDisk) {
            EXPECT_GT(FileSize(path_ + "-wal"), walBefore);
        } else {
            EXPECT_EQ(FileSize(path_ + "-wal"), walBefore);
        }
    }
    EXPECT_EQ(Prefs::Stats().failedWrites, 0u);
}

TEST_F(PrefsValues, TheStoreFileIsAnSqliteWalDatabaseInANewDirectory) {
    // None of the three directories exists yet, so Open has to create them.
    const std::string nested = dir_ + "/a/b/swampjaw/prefs.db";
    ASSERT_TRUE(Prefs::Open(nested));
    Prefs::SetInt("Cash", 1);
    // The WAL setting is stored in the database file, so another connection sees it too.
    EXPECT_EQ(RawSql(nested, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(RawSql(nested, "SELECT type || ':' || value FROM prefs WHERE key = 'Cash'"), "int:1");
}

TEST_F(PrefsValues, DefaultPathFollowsXdgDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the pointers that getenv returned.
    // After this the pointers serve only to tell an unset variable from an empty one.
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = savedHome ? savedHome : "";
    setenv("XDG_DATA_HOME", "/data/me", 1);
    setenv("HOME", "/home/me", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/data/me/swampjaw/prefs.db");
    // The XDG rules call for absolute paths, so a relative one is ignored and the path falls back
    // to HOME.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(Prefs::DefaultPath(), "/home/me/.local/share/swampjaw/prefs.db");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Prefs::DefaultPath(), "/home/me/.local/share/swampjaw/prefs.db");
    // Puts the environment back for later tests in this process. The checks above are all EXPECT,
    // which do not leave the test early and skip this.
    savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// Another connection holds the write lock, so the game's write fails; the value must be seen
// in this run but not claimed by the file, and reach the file once the lock is gone.
TEST_F(PrefsValues, AFailedWriteStaysInMemoryAndIsRetried) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 100);

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. In WAL mode
    // others can still read, which lets the fresh store below load the old 100.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    Prefs::SetInt("Cash", 200);
    EXPECT_EQ(Prefs::GetInt("Cash"), 200);
    EXPECT_EQ(Prefs::Stats().failedWrites, 1u);
    EXPECT_TRUE(log.Contains("could not save \"Cash\""));
    {
        PrefsStore fresh;  // what a new process would see
        std::string why;
        ASSERT_EQ(fresh.OpenToRead(path_, why), PrefsRead::Loaded) << why;
        ASSERT_NE(fresh.Find("Cash"), nullptr);
        EXPECT_EQ(std::get<int>(*fresh.Find("Cash")), 100);
    }
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    // The lock has to be gone before the next SetInt, which is expected to succeed.
    sqlite3_close(locker);

    Prefs::SetInt("Cash", 200);  // same value, but only in memory so far
    // The saves of 100 and 200 make two; the refused attempt was counted under failedWrites
    // instead.
    EXPECT_EQ(Prefs::Stats().diskWrites, 2u);
    EXPECT_TRUE(log.Contains("writes reach"));
    // The file now holds 200 as well, so this time the same value is not written again.
    Prefs::SetInt("Cash", 200);
    EXPECT_EQ(Prefs::Stats().diskWrites, 2u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("Cash"), 200);
}

TEST_F(PrefsValues, ClosingGoesBackToAnEmptyStoreThatKeepsNothing) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 5);
    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    // With no file open, the value lives in memory only. The next Close drops it, and reopening
    // finds the 5 saved earlier.
    Prefs::SetInt("Cash", 9);
    EXPECT_EQ(Prefs::GetInt("Cash"), 9);
    // The counters start again as well: the write of 5 before closing no longer shows.
    EXPECT_EQ(Prefs::Stats().diskWrites, 0u);
    EXPECT_EQ(Prefs::Stats().failedWrites, 0u);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
}

}  // namespace
}  // namespace sj
