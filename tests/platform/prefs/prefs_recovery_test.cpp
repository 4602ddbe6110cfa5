// Files that are not a readable store, rows that do not fit their type, and places the store
// cannot be written: the game keeps running and nothing is lost.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "tests/platform/prefs/prefs_fixture.h"

namespace sj {
namespace {

using PrefsRecovery = PrefsFixture;
namespace fs = std::filesystem;

// The files moved aside, without their -wal and -shm companions.
std::vector<std::string> AsideFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The companions share the prefix, so a store moved together with its -wal and -shm would
        // otherwise be counted three times.
        const bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("prefs.db.corrupt-") && !side) names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// A closed store with enough keys to span many pages.
void MakeStore(const std::string& path) {
    // A local object, so the store is gone before the caller cuts or patches its file.
    PrefsStore store;
    ASSERT_EQ(store.Open(path), PrefsOpen::ReadWrite);
    // The values alone take 400 * 200 = 80000 bytes, nearly twenty blocks of 4096, so the middle
    // of the file lies among the rows and not in its header.
    for (int i = 0; i < 400; ++i) store.Set("Key" + std::to_string(i), std::string(200, 'v'));
    store.Set("Cash", 42);
}

std::string RandomBytes(size_t n) {
    // The fixed seed makes a failing case repeat exactly. Each call starts over, so a shorter
    // result is the beginning of a longer one.
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Each case spoils the file in its own way and remembers the bytes. Opening must then move exactly
// those bytes to an aside name, log it once and leave a store at the old path that keeps new
// values.
TEST_F(PrefsRecovery, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> spoil;
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192)); }},
        {"short text", [](const std::string& p) { WriteBytes(p, "not a database\n"); }},
        {"garbage with stale side files",
         [](const std::string& p) {
             // SQLite finds the companions by name alone. If they stayed behind when the main file
             // moved, they would lie beside the fresh store as if they were its own.
             WriteBytes(p, RandomBytes(4096));
             WriteBytes(p + "-wal", RandomBytes(5000));
             WriteBytes(p + "-shm", RandomBytes(32768));
         }},
        {"truncated store",
         [](const std::string& p) {
             MakeStore(p);
             // The header at the start survives the cut, so the file still looks like a database;
             // what is missing are pages further back.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"damaged page",
         [](const std::string& p) {
             MakeStore(p);
             std::string bytes = ReadBytes(p);
             const std::string junk = RandomBytes(4096);
             // Rounds the middle down to a multiple of 4096: for 94208 bytes, half is 47104, 47104
             // / 4096 gives 11, and the junk goes to 45056. It replaces as many bytes as it
             // brings, so the file keeps its length.
             bytes.replace(bytes.size() / 2 / 4096 * 4096, junk.size(), junk);
             WriteBytes(p, bytes);
         }},
        {"another program's database",
         [](const std::string& p) {
             // A healthy database, but without the prefs table. It must be moved aside whole like
             // a broken one, not have a table added to it.
             ASSERT_EQ(RawSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                 "INSERT INTO scores VALUES('a', 1);"),
                       "");
         }},
        {"our table name with other columns",
         [](const std::string& p) { ASSERT_EQ(RawSql(p, "CREATE TABLE prefs(k, v);"), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty directory for each case, or the single aside file expected below would be
        // joined by those of earlier cases.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.spoil(path_);
        // Has to be read before the open, which moves the file away from this path.
        const std::string original = ReadBytes(path_);
        const bool hadWal = fs::exists(path_ + "-wal");
        const std::string originalWal = hadWal ? ReadBytes(path_ + "-wal") : "";

        // Set up after the spoiling, so that what MakeStore may log does not count towards the one
        // line expected.
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path_));
        const std::vector<std::string> aside = AsideFiles(dir_);
        // Fatal, because aside[0] is used next.
        ASSERT_EQ(aside.size(), 1u);
        const std::string asidePath = dir_ + "/" + aside[0];
        EXPECT_EQ(ReadBytes(asidePath), original);
        if (hadWal) {
            // The -wal can hold rows not yet in the main file, so its bytes matter. The -shm is an
            // index SQLite can rebuild from it, so being there is enough.
            EXPECT_EQ(ReadBytes(asidePath + "-wal"), originalWal);
            EXPECT_TRUE(fs::exists(asidePath + "-shm"));
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(path_), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(asidePath), std::string::npos) << log.Lines()[0];

        // The truncated and the damaged store held 42 here; 0 shows that nothing was carried over
        // into the fresh one.
        EXPECT_EQ(Prefs::GetInt("Cash"), 0);
        Prefs::SetInt("Cash", 10);
        Prefs::Close();
        // Opening again makes the value come from the file and not from memory.
        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_EQ(Prefs::GetInt("Cash"), 10);
        EXPECT_EQ(RawSql(path_, "PRAGMA integrity_check"), "ok");
        // Closed before the next case deletes the directory beneath it.
        Prefs::Close();
    }
}

// Three spoiled files in quick succession: a name that repeated could replace an earlier file and
// lose its contents.
TEST_F(PrefsRecovery, EachSpoiledFileGetsAnAsideNameOfItsOwn) {
    for (int i = 0; i < 3; ++i) {
        WriteBytes(path_, "spoiled " + std::to_string(i));
        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path_));
        Prefs::Close();
    }
    const std::vector<std::string> aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& name : aside) contents.push_back(ReadBytes(dir_ + "/" + name));
    // The aside names need not sort in the order the files were spoiled, so the contents are
    // compared in an order of their own.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"spoiled 0", "spoiled 1", "spoiled 2"}));
}

TEST_F(PrefsRecovery, AnEmptyFileIsUsedAsAFreshStore) {
    WriteBytes(path_, "");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideFiles(dir_).empty());
    Prefs::SetInt("Cash", 3);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("Cash"), 3);
}

TEST_F(PrefsRecovery, ARowThatDoesNotFitItsTypeReadsAsAbsent) {
    struct Case {
        const char* name;
        const char* type;
        // Pasted into the statement without quotes, so a text value brings its own, while the blob
        // and NULL stand bare.
        const char* value;  // SQL
    };
    // The numbers sit just outside what fits: -2147483649 is one below the smallest int, and
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold.
    const Case cases[] = {
        {"int beyond 32 bits", "int", "1099511627776"},
        {"int below 32 bits", "int", "-2147483649"},
        {"real in an int", "int", "1.5"},
        {"text in an int", "int", "'12'"},
        {"text in a float", "float", "'fast'"},
        {"float beyond 32 bits", "float", "1e300"},
        {"whole number too big for a float", "float", "16777217"},
        {"blob in a text", "text", "x'00ff'"},
        {"null in a text", "text", "NULL"},
        {"unknown type", "bool", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        ASSERT_TRUE(Prefs::Open(path_));
        Prefs::SetInt("Cash", 42);
        Prefs::SetInt("Edited", 1);
        Prefs::Close();
        // Done with plain SQL while the store is closed, since the setters only write values that
        // match their type.
        ASSERT_EQ(RawSql(path_, std::string("UPDATE prefs SET type = '") + c.type + "', value = " +
                                    c.value + " WHERE key = 'Edited'"),
                  "");

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(path_));
        // One bad row does not make a bad file; the store stays where it is and its other rows
        // stay readable.
        EXPECT_TRUE(AsideFiles(dir_).empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("\"Edited\""), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(Prefs::GetInt("Edited"), 0);
        EXPECT_EQ(Prefs::GetFloat("Edited"), 0.0f);
        EXPECT_EQ(Prefs::GetString("Edited"), "");
        EXPECT_EQ(Prefs::GetInt("Cash"), 42);

        Prefs::SetInt("Edited", 0);  // absent until now, so this reaches the file
        // The count starts again with each open: the two writes before the reopening are not in
        // it.
        EXPECT_EQ(Prefs::Stats().diskWrites, 1u);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path_));
        // Both columns must have been replaced, or the row would be refused again at the next
        // open.
        EXPECT_EQ(RawSql(path_, "SELECT type || ':' || value FROM prefs WHERE key = 'Edited'"),
                  "int:0");
        Prefs::Close();
    }
}

// A whole number in a float row and a number as key are accepted. 0.1 is rounded to the nearest
// float, whereas the whole number 16777217 above is refused because rounding would change it.
TEST_F(PrefsRecovery, HandWrittenValuesThatFitAreRead) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 1);
    Prefs::Close();
    // The open above has created the table; the values follow its column order of key, type,
    // value.
    ASSERT_EQ(RawSql(path_, "INSERT INTO prefs VALUES('Music', 'float', 1);"
                            "INSERT INTO prefs VALUES('Sounds', 'float', 0.1);"
                            "INSERT INTO prefs VALUES(5, 'int', 7);"),
              "");
    LogCapture log;
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Prefs::GetFloat("Music"), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Sounds"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("5"), 7);
}

TEST_F(PrefsRecovery, AStoreThatCannotBeWrittenKeepsValuesForTheRun) {
    // A plain file in the middle of the path stops the directory from being created, and unlike
    // permissions it stops root too.
    WriteBytes(dir_ + "/file", "a file, not a directory");
    const std::string impossible = dir_ + "/file/swampjaw/prefs.db";
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(impossible));
    EXPECT_TRUE(log.Contains(dir_ + "/file/swampjaw"));
    Prefs::SetInt("Cash", 5);
    Prefs::SetFloat("Music", 0.5f);
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
    EXPECT_EQ(Prefs::GetFloat("Music"), 0.5f);
    EXPECT_EQ(Prefs::Stats().diskWrites, 0u);
    // Both sets were tried against a store that could not be opened, so they count as failed
    // although the values can be read back.
    EXPECT_EQ(Prefs::Stats().failedWrites, 2u);
    EXPECT_EQ(ReadBytes(dir_ + "/file"), "a file, not a directory");

    log.Clear();
    EXPECT_FALSE(Prefs::Open(dir_));  // a directory where the file should be
    EXPECT_FALSE(log.Lines().empty());
    // A directory must not be renamed as though it were a spoiled store.
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_TRUE(AsideFiles(dir_).empty());

    EXPECT_FALSE(Prefs::Open(""));
}

// Permissions do not stop root, so this one needs an ordinary user.
TEST_F(PrefsRecovery, AReadOnlyDirectoryLeavesTheFileAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 5);
    Prefs::Close();
    fs::permissions(path_, fs::perms::owner_read, fs::perm_options::replace);
    // The execute bit keeps the file reachable by its path. Without the write bit, no -wal can be
    // created beside it and it cannot be renamed.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);

    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_FALSE(log.Lines().empty());
    Prefs::SetInt("Cash", 6);
    EXPECT_EQ(Prefs::GetInt("Cash"), 6);
    Prefs::Close();

    // Write access has to return before the last open, which expects an ordinary writable store.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_TRUE(AsideFiles(dir_).empty());
    ASSERT_TRUE(Prefs::Open(path_));
    // The 6 lived only in the run that could not write; the file still has the 5 from before.
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
}

}  // namespace
}  // namespace sj
