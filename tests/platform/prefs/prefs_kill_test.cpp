// A real child process counts up in the store and reports each value whose write has returned;
// it is killed at a random moment. Whatever it acknowledged must be in the file afterwards, and
// the file must be whole.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/core/log.h"
#include "tests/platform/prefs/prefs_fixture.h"

extern char** environ;

namespace sj {
namespace {

using PrefsKill = PrefsFixture;
using Clock = std::chrono::steady_clock;

struct ChildRun {
    long lastAcked = -1;  // -1: nothing acknowledged
    int status = 0;
};

// Starts the child on path, reads its acknowledgements for `delay` (counted from its start, or
// from its first acknowledgement), then kills it.
ChildRun RunAndKill(const std::string& path, std::chrono::milliseconds delay, bool fromFirstAck) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string program = PREFS_KILL_CHILD;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }

    std::string pending;
    bool ended = false;
    const auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            return false;
        }
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
            run.lastAcked = std::stol(pending.substr(0, nl));
        return true;
    };
    if (fromFirstAck) {
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
        while (run.lastAcked < 0 && !ended && Clock::now() < giveUp) readSome(100);
    }
    const Clock::time_point killAt = Clock::now() + delay;
    for (Clock::time_point now; (now = Clock::now()) < killAt;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now);
        readSome(static_cast<int>(left.count()) + 1);
    }
    kill(pid, SIGKILL);
    while (readSome(1000)) {
    }  // what it wrote before dying still counts
    close(fds[0]);
    waitpid(pid, &run.status, 0);
    return run;
}

TEST_F(PrefsKill, AcknowledgedWritesSurviveAKilledProcess) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    long stored = 0;
    int runsWithWrites = 0;
    for (int trial = 0; trial < 20; ++trial) {
        // Of every five runs, one starts on no file and one on the last run's file, both killed
        // soon after starting, to land in creating or reopening the store; the other three are
        // killed among the writes.
        const bool fresh = trial % 5 == 0;
        const bool early = trial % 5 <= 1;
        if (fresh) {
            for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + side);
            stored = 0;
        }
        const auto delay = std::chrono::milliseconds(
            std::uniform_int_distribution<int>(0, early ? 60 : 250)(rng));
        SCOPED_TRACE("trial " + std::to_string(trial) + ", killed after " +
                     std::to_string(delay.count()) + " ms" + (early ? "" : " of writing"));

        const ChildRun run = RunAndKill(path_, delay, !early);
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "child ended by itself, status " << run.status;

        ASSERT_EQ(RawSql(path_, "PRAGMA integrity_check"), "ok");
        LogCapture log;
        PrefsStore store;
        ASSERT_EQ(store.Open(path_), PrefsOpen::ReadWrite);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
        const PrefValue* value = store.Find("Counter");
        const long now = value ? std::get<int>(*value) : 0;
        const long acked = run.lastAcked >= 0 ? run.lastAcked : stored;
        EXPECT_GE(now, acked);
        EXPECT_LE(now, acked + 1);  // at most the one write in flight
        if (run.lastAcked > 0) ++runsWithWrites;
        stored = now;
    }
    EXPECT_GE(runsWithWrites, 12);
}

}  // namespace
}  // namespace sj
