// Each action of the game that writes several saved values, killed before each of its disk
// writes in turn (a real process, SIGKILL): what the next run finds is the action whole or not
// at all, and playing it again then pays once. Never paid twice, never taken without giving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/menus/daily_reward.h"
#include "platform/core/clock.h"
#include "platform/prefs/prefs_store.h"

extern char** environ;

namespace sj {
namespace {

struct ChildRun {
    int status = 0;
    long writes = -1;
    std::string out;
};

constexpr long kStopBeforeAction = -1;

// killAt: the write to die before, 0 for none, kStopBeforeAction to end as the action begins.
ChildRun RunChild(const std::string& action, const std::string& store, long killAt) {
    ChildRun run;
    char outName[] = "/tmp/sj_actions_out_XXXXXX";
    const int outFd = mkstemp(outName);
    if (outFd < 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = PREFS_ACTIONS_CHILD;
    const std::string filter = "--gtest_filter=Action." + action;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<std::string> env{"SJ_STORE=" + store, "SJ_KILL_AT=" + std::to_string(killAt)};
    if (killAt == kStopBeforeAction) env.emplace_back("SJ_STOP_BEFORE_ACTION=1");
    for (char** e = environ; *e; ++e)
        if (!std::string(*e).starts_with("SJ_")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned == 0) waitpid(pid, &run.status, 0);
    char buf[4096];
    ssize_t n;
    lseek(outFd, 0, SEEK_SET);
    while ((n = read(outFd, buf, sizeof buf)) > 0) run.out.append(buf, static_cast<size_t>(n));
    close(outFd);
    unlink(outName);
    const size_t at = run.out.find("writes ");
    if (at != std::string::npos) run.writes = std::stol(run.out.substr(at + 7));
    return run;
}

using Values = std::map<std::string, std::optional<PrefValue>>;

Values Read(const std::string& store, const std::vector<std::string>& keys) {
    PrefsStore look;
    std::string why;
    look.OpenToRead(store, why);
    Values v;
    for (const std::string& key : keys) {
        const PrefValue* value = look.Find(key);
        v[key] = value ? std::optional<PrefValue>(*value) : std::nullopt;
    }
    return v;
}

std::string Show(const Values& values) {
    std::string s;
    for (const auto& [key, v] : values) {
        s += key + "=";
        if (!v) s += "(absent)";
        else if (const int* i = std::get_if<int>(&*v)) s += std::to_string(*i);
        else if (const float* f = std::get_if<float>(&*v)) s += std::to_string(*f);
        else s += std::get<std::string>(*v);
        s += " ";
    }
    return s;
}

struct Case {
    const char* name;
    const char* action;
    std::vector<std::pair<std::string, PrefValue>> given;
    std::vector<std::string> keys;  // what the action changes
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KillBeforeEachWrite : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "sj_actions_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A store holding only what the case is given.
    std::string Given(const Case& c, int n) const {
        const std::string store = dir_ + "/run" + std::to_string(n) + ".db";
        PrefsStore s;
        EXPECT_EQ(s.Open(store), PrefsOpen::ReadWrite);
        s.Set("PolicyAgreed", 1);
        for (const auto& [key, value] : c.given) s.Set(key, value);
        return store;
    }

    std::string dir_;
};

TEST_P(KillBeforeEachWrite, TheActionIsWholeOrAbsentAndPaysOnce) {
    const Case& c = GetParam();
    // The store as the action finds it (the scenes on the way may have written to it too) and
    // as the action leaves it.
    const std::string begun = Given(c, 0);
    const ChildRun start = RunChild(c.action, begun, kStopBeforeAction);
    ASSERT_TRUE(WIFEXITED(start.status) && WEXITSTATUS(start.status) == 0) << start.out;
    const Values before = Read(begun, c.keys);
    const std::string reference = Given(c, 1);
    const ChildRun whole = RunChild(c.action, reference, 0);
    ASSERT_TRUE(WIFEXITED(whole.status) && WEXITSTATUS(whole.status) == 0) << whole.out;
    ASSERT_GT(whole.writes, 0) << whole.out;
    const Values after = Read(reference, c.keys);
    ASSERT_NE(Show(before), Show(after)) << "the action changed nothing";

    int replays = 0;
    for (long n = 1; n <= whole.writes; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n) + " of " + std::to_string(whole.writes));
        const std::string store = Given(c, static_cast<int>(n + 1));
        const ChildRun killed = RunChild(c.action, store, n);
        ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL) << killed.out;
        const Values found = Read(store, c.keys);
        if (Show(found) == Show(after)) continue;  // already whole: nothing to play again
        ASSERT_EQ(Show(found), Show(before)) << "half an action on disk";
        // The player does it again on what the store kept.
        const ChildRun replay = RunChild(c.action, store, 0);
        ASSERT_TRUE(WIFEXITED(replay.status) && WEXITSTATUS(replay.status) == 0) << replay.out;
        EXPECT_EQ(Show(Read(store, c.keys)), Show(after)) << "played again";
        ++replays;
    }
    EXPECT_GT(replays, 0) << "no kill landed before the action reached the disk";
}

// Day 2 claimed 25 hours before the child's clock (2026-12-24T10:00+02:00): day 3 is due.
std::string DayTwoClaimed() { return std::to_string(DailyReward::PackDate(*DateTime::Parse("2026-12-23T09:00+02:00"))); }

INSTANTIATE_TEST_SUITE_P(
    Actions, KillBeforeEachWrite,
    ::testing::Values(
        Case{"BuyAnimal", "BuyAnimal", {{"Cash", 1600}}, {"Cash", "Player1"}},
        Case{"FirstDailyReward", "DailyReward", {}, {"Cash", "CurrentDay", "sysString", "FirstTimeClaim"}},
        Case{"DayThreeReward", "DailyReward",
             {{"Cash", 30}, {"CurrentDay", 2}, {"FirstTimeClaim", 1}, {"sysString", DayTwoClaimed()}},
             {"Cash", "CurrentDay", "sysString", "FirstTimeClaim"}},
        // The shop spends the one wallet, "Cash".
        Case{"ShopAnimal", "ShopAnimal", {{"Cash", 1500}}, {"Cash", "TotalEarning", "Player1"}},
        Case{"ShopSkin", "ShopSkin", {{"Cash", 600}}, {"Cash", "TotalEarning", "Player0Color1", "Materials0"}},
        Case{"LevelWin", "LevelWin", {{"Cash", 100}}, {"UnlockedLevels0", "Cash"}},
        Case{"CoinRevive", "CoinRevive", {{"Cash", 1000}}, {"Cash"}},
        Case{"NextModeUnlock", "NextModeUnlock", {{"Mode", 1}, {"UnlockedLevel1", 5}, {"UnlockedLevel0", 4}}, {"UnlockMode2"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace sj
