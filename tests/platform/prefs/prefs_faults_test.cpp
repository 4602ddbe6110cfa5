// Writes grouped into one commit, a store that another process writes, full and read-only disks,
// and another version's store: the player keeps the progress they have, and nothing is written
// twice or half.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/prefs_transaction.h"
#include "tests/platform/prefs/prefs_fixture.h"
#include "tests/support/disk_faults.h"

namespace sj {
namespace {

using test::DiskFaults;
namespace fs = std::filesystem;

// Causes storage failures and compares three views of the result: what the run reads, what the
// store reports through Problem and Unsaved, and what a separate reader finds in the file through
// OnDisk. The failures come from DiskFaults, from a SmallDisk mounted inside the test directory,
// from file permissions, from a second store object, or from RawSql edits made while the store is
// closed. Typically a test saves a value, causes the failure, writes again, and checks that memory
// has the new value while the file keeps the old one. Where the failure can pass, the test lifts
// it and expects the waiting values in the file.
class PrefsFaults : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        DiskFaults::Install();
    }
    // The full-disk setting is static and would outlast a test that stopped early. It is cleared
    // before the base class closes Prefs, because closing tries once more to write waiting values.
    void TearDown() override {
        DiskFaults::SetFull(false);
        PrefsFixture::TearDown();
    }
    // What a later run finds in the file.
    static std::map<std::string, PrefValue> OnDisk(const std::string& path) {
        // A store object of its own shares no memory with the running one, so it shows what was
        // committed. The result of opening is dropped, but callers read values with at(), which
        // throws when the key is missing and so fails the test.
        PrefsStore look;
        std::string why;
        look.OpenToRead(path, why);
        return look.Entries();
    }
};

// A tmpfs of its own under dir, where this process may mount one (root on Linux); else nothing.
class SmallDisk {
public:
    // Mounting needs privileges, so a failure is only recorded here and the tests skip themselves
    // when mounted() is false.
    SmallDisk(const std::string& dir, const char* size) : dir_(dir) {
        fs::create_directories(dir);
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH unmounts even while files are open, as they may be when a test stops early.
        // This runs at the end of the test body, before TearDown deletes the directory.
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() const {
        // A remount keeps the contents and changes the flags. The kernel refuses it while a file
        // is open for writing, so the store must be closed first.
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Fills every free byte with one file; false when the disk never filled.
    bool Fill() const {
        std::FILE* f = std::fopen((dir_ + "/filler").c_str(), "wb");
        // A disk with no room even for a new file counts as filled.
        if (!f) return errno == ENOSPC;
        const std::string block(4096, 'f');
        // Writes 4096 bytes at a time until a short count shows that the disk took no more.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
        return true;
    }
    void Empty() const { fs::remove(dir_ + "/filler"); }

private:
    std::string dir_;
    bool mounted_ = false;
};

TEST_F(PrefsFaults, AGroupOfWritesReachesTheFileInOneCommitWhenTheOutermostEnds) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 1500);
    // Counted after the first save, so that any later increase belongs to the group.
    const long before = DiskFaults::Writes();
    {
        const PrefsTransaction purchase;
        Prefs::SetInt("Cash", 0);
        EXPECT_EQ(Prefs::GetInt("Cash"), 0);  // reads see it at once
        {
            const PrefsTransaction inner;  // joins the outer one
            Prefs::SetInt("Player2", 1);
        }
        // The inner group has ended here, yet nothing may be written until the outer one ends too.
        EXPECT_EQ(DiskFaults::Writes(), before);
        EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 1500);
        EXPECT_FALSE(OnDisk(path_).contains("Player2"));
    }
    EXPECT_GT(DiskFaults::Writes(), before);
    const auto disk = OnDisk(path_);
    EXPECT_EQ(std::get<int>(disk.at("Cash")), 0);
    EXPECT_EQ(std::get<int>(disk.at("Player2")), 1);
    // This counts values, not commits: one for the first Cash, then two for the group's Cash and
    // Player2.
    EXPECT_EQ(Prefs::Stats().diskWrites, 3u);
}

TEST_F(PrefsFaults, AGroupTheDiskRefusesLeavesNoneOfItOnDiskAndAllOfItLater) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 1500);
    LogCapture log;
    DiskFaults::SetFull(true);
    {
        const PrefsTransaction purchase;
        Prefs::SetInt("Cash", 0);
        Prefs::SetInt("Player2", 1);
    }
    EXPECT_EQ(Prefs::Problem(), "the disk is full");
    EXPECT_EQ(Prefs::Unsaved(), (std::vector<std::string>{"Cash", "Player2"}));
    // Two values were refused, but the group is one commit and gives one log line.
    EXPECT_EQ(log.Count("could not save"), 1);
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 1500);
    EXPECT_FALSE(OnDisk(path_).contains("Player2"));

    // The disk has room again: the next write of any key takes every waiting value with it.
    DiskFaults::SetFull(false);
    Prefs::SetFloat("Music", 0.5f);
    EXPECT_TRUE(log.Contains("writes reach"));
    EXPECT_EQ(Prefs::Problem(), "");
    EXPECT_TRUE(Prefs::Unsaved().empty());
    const auto disk = OnDisk(path_);
    EXPECT_EQ(std::get<int>(disk.at("Cash")), 0);
    EXPECT_EQ(std::get<int>(disk.at("Player2")), 1);
}

TEST_F(PrefsFaults, WaitingValuesAreWrittenWithoutAnotherWriteAndAtClose) {
    ASSERT_TRUE(Prefs::Open(path_));
    LogCapture log;
    DiskFaults::SetFull(true);
    Prefs::SetInt("UnlockedLevels0", 9);
    // Passing true asks for a try at once, without regard to the wait between retries.
    EXPECT_FALSE(Prefs::Flush(true));  // still full
    DiskFaults::SetFull(false);
    // There is room again, but the last try was just now. The check relies on less than a second
    // passing between the two calls.
    EXPECT_FALSE(Prefs::Flush());  // not yet: retries wait a second
    EXPECT_TRUE(Prefs::Flush(true));
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("UnlockedLevels0")), 9);

    DiskFaults::SetFull(true);
    Prefs::SetInt("Cash", 10026);
    // Neither a write nor a Flush follows, so closing is the only chance for 10026 to reach the
    // file.
    DiskFaults::SetFull(false);
    Prefs::Close();  // the last try
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 10026);
}

TEST_F(PrefsFaults, AStoreOpenedOnAFullDiskKeepsTheProgressAndSavesLater) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 42);
    Prefs::SetInt("PolicyAgreed", 1);
    Prefs::Close();

    LogCapture log;
    DiskFaults::SetFull(true);
    // The result is not checked here; what matters is that the saved progress can be read whatever
    // Open returns.
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::GetInt("PolicyAgreed"), 1);  // not a new player at the consent screen
    EXPECT_EQ(Prefs::GetInt("Cash"), 42);
    Prefs::SetInt("Cash", 50);
    EXPECT_EQ(Prefs::GetInt("Cash"), 50);
    EXPECT_EQ(Prefs::Problem(), "the disk is full");

    DiskFaults::SetFull(false);
    // The store that was opened on a full disk starts saving without being opened again.
    EXPECT_TRUE(Prefs::Flush(true));
    EXPECT_EQ(Prefs::Problem(), "");
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 50);
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("PolicyAgreed")), 1);
}

TEST_F(PrefsFaults, ARealFullDiskKeepsTheProgressAndSavesOnceThereIsRoom) {
    const std::string mountDir = dir_ + "/disk";
    const SmallDisk disk(mountDir, "512k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string path = mountDir + "/prefs.db";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 42);
    Prefs::SetInt("PolicyAgreed", 1);
    Prefs::Close();

    // The first round fills the disk before Open, the second after it. Both use the same store, so
    // Cash goes from 42 to 43 and then to 44, which the last line checks.
    for (const bool openedFull : {true, false}) {
        SCOPED_TRACE(openedFull ? "full before the run" : "full during the run");
        LogCapture log;
        if (openedFull) {
            ASSERT_TRUE(disk.Fill());
        }
        // Open returns false if the disk was already full, although the values are still loaded.
        EXPECT_EQ(Prefs::Open(path), !openedFull);
        EXPECT_EQ(Prefs::GetInt("PolicyAgreed"), 1);
        if (!openedFull) {
            ASSERT_TRUE(disk.Fill());
        }
        // A long text, so the write needs room that is not there.
        for (int i = 0; i < 20; ++i) Prefs::SetString("Note" + std::to_string(i), std::string(8000, 'n'));
        Prefs::SetInt("Cash", Prefs::GetInt("Cash") + 1);
        EXPECT_EQ(Prefs::Problem(), "the disk is full");
        EXPECT_FALSE(Prefs::Unsaved().empty());
        // Removing the filler gives the room back without touching the store's own files.
        disk.Empty();
        EXPECT_TRUE(Prefs::Flush(true));
        EXPECT_EQ(Prefs::Problem(), "");
        Prefs::Close();
        EXPECT_EQ(RawSql(path, "PRAGMA integrity_check"), "ok");
    }
    EXPECT_EQ(std::get<int>(OnDisk(path).at("Cash")), 44);
}

TEST_F(PrefsFaults, AReadOnlyDiskIsReadAndNothingIsLeftBehind) {
    const std::string mountDir = dir_ + "/disk";
    const SmallDisk disk(mountDir, "512k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string path = mountDir + "/prefs.db";
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("Cash", 42);
    // Closing ends the write access that would make the read-only remount fail.
    Prefs::Close();
    ASSERT_TRUE(disk.MakeReadOnly());

    LogCapture log;
    // False means that the store cannot save; the next line shows that it was read all the same.
    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("Cash"), 42);
    EXPECT_EQ(Prefs::Problem(), "the disk is read-only");
    EXPECT_TRUE(log.Contains("the disk is read-only"));
    Prefs::SetInt("Cash", 43);
    EXPECT_EQ(Prefs::GetInt("Cash"), 43);
    EXPECT_FALSE(Prefs::Flush(true));
    EXPECT_EQ(Prefs::Unsaved(), std::vector<std::string>{"Cash"});
    Prefs::Close();
    // SQLite keeps a -shm file beside a WAL database while it is in use, and none may remain after
    // closing.
    EXPECT_FALSE(fs::exists(path + "-shm"));
}

// Permissions do not stop root, so this one needs an ordinary user.
TEST_F(PrefsFaults, AStoreThatWasReadOnlyTakesWritesOnceItIsWritableAgain) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 42);
    Prefs::Close();
    // Only the file loses its write permission, not the directory, and the reported problem names
    // the file instead of the disk.
    fs::permissions(path_, fs::perms::owner_read, fs::perm_options::replace);
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::Problem(), "the file is read-only");
    EXPECT_EQ(Prefs::GetInt("Cash"), 42);
    Prefs::Close();

    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 7);
    EXPECT_EQ(Prefs::Problem(), "");
    Prefs::Close();
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 7);
}

TEST_F(PrefsFaults, ASecondWriterReadsTheStoreAndWritesNothingForTheRun) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Cash", 100);
    LogCapture log;
    {
        // Prefs in this same process already holds the store, so the second object is refused
        // write access without needing another process.
        PrefsStore second;  // another copy of the game on the same store
        EXPECT_EQ(second.Open(path_), PrefsOpen::ReadOnly);
        EXPECT_EQ(log.Count("is in use by another copy of the game"), 1);
        EXPECT_EQ(second.Problem(), "another copy of the game is using it");
        EXPECT_EQ(std::get<int>(*second.Find("Cash")), 100);
        EXPECT_EQ(second.Set("Cash", 5000), PrefsWrite::MemoryOnly);
        Prefs::SetInt("Cash", 200);  // the first one goes on saving
        Prefs::Close();              // and quits: the second still writes nothing this run
        // The second store read Cash as 100 and knows nothing of the 200 saved since. If it began
        // writing once the first had quit, its 5000 would replace that progress.
        EXPECT_FALSE(second.Flush(true));
        EXPECT_EQ(second.Unsaved(), std::vector<std::string>{"Cash"});
    }
    EXPECT_EQ(std::get<int>(OnDisk(path_).at("Cash")), 200);
    PrefsStore next;  // a later run writes again
    EXPECT_EQ(next.Open(path_), PrefsOpen::ReadWrite);
}

TEST_F(PrefsFaults, AnotherVersionsStoreIsReadAndLeftAsItIs) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // Either sign is enough alone: the first case changes only the layout number, the second only
    // the table.
    const Case cases[] = {
        {"a later layout number", "PRAGMA user_version = 2"},
        {"an extra column", "ALTER TABLE prefs ADD COLUMN changed INTEGER NOT NULL DEFAULT 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture makes one directory per test, so each case clears it to start from a new
        // store.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(Prefs::Open(path_));
        Prefs::SetInt("Cash", 42);
        Prefs::Close();
        // RawSql returns an empty string when a statement succeeds and yields no rows.
        ASSERT_EQ(RawSql(path_, c.sql), "");
        // Taken after the edit, so the comparison below covers just what the game did to the file.
        const std::string original = ReadBytes(path_);

        LogCapture log;
        EXPECT_FALSE(Prefs::Open(path_));
        EXPECT_EQ(log.Count("was saved by another version of the game"), 1);
        EXPECT_EQ(Prefs::Problem(), "it was saved by another version of the game");
        EXPECT_EQ(Prefs::GetInt("Cash"), 42);
        Prefs::SetInt("Cash", 43);
        EXPECT_FALSE(Prefs::Flush(true));
        Prefs::Close();
        EXPECT_EQ(ReadBytes(path_), original);
        // Expects the store plus whichever side files exist. With a .lock file alone that makes 2,
        // so a renamed copy of the store would raise the count to 3 and fail.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
                  static_cast<long>(1 + fs::exists(path_ + ".lock") + fs::exists(path_ + "-wal") +
                                    fs::exists(path_ + "-shm")));  // nothing moved aside
    }
}

TEST_F(PrefsFaults, AValueOutsideItsRangeIsRepairedWhenRead) {
    // The range is set before the store is opened, so it is in place when the value is read.
    Prefs::Limit("Gems", 0, 100);
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("Gems", 5);
    Prefs::Close();
    // A value below the range becomes its lower end and one above it the upper end: -500 gives 0,
    // and 2000 gives 100.
    for (const auto& [sql, repaired] : {std::pair{"-500", 0}, std::pair{"2000", 100}}) {
        ASSERT_EQ(RawSql(path_, std::string("UPDATE prefs SET value = ") + sql + " WHERE key = 'Gems'"), "");
        LogCapture log;
        // A repaired value does not make opening fail.
        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_EQ(Prefs::GetInt("Gems"), repaired);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(std::string("\"Gems\" in ") + path_ + " held " + sql), std::string::npos)
            << log.Lines()[0];
        Prefs::Close();
        // The repair must reach the file too, not only the value that the run reads.
        EXPECT_EQ(std::get<int>(OnDisk(path_).at("Gems")), repaired);
    }
}

}  // namespace
}  // namespace sj
