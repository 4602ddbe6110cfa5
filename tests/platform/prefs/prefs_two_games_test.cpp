// Several copies of the game on one store, as real processes: the first one writes, the others
// show the progress and save nothing, so no coin the writer earned is overwritten.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "tests/platform/prefs/prefs_fixture.h"

// Runs copies of the child program in its "earn" mode on one store path. Start connects a child's
// output to a pipe, ReadLine takes its role and later its earnings, and Wait collects its exit
// status. The others start only after the first has reported "writer", so the roles do not depend
// on a race. The stored Cash must then match what the writers earned, without the readers' coins.
extern char** environ;

namespace sj {
namespace {

using PrefsTwoGames = PrefsFixture;

struct Game {
    pid_t pid = 0;
    int out = -1;
    std::string seen;

    // Blocks until a full line or the end of the output, and keeps what came after the line. If
    // one read brings "writer\n300000\n", this call returns "writer" and the next returns
    // "300000".
    std::string ReadLine() {
        while (seen.find('\n') == std::string::npos) {
            char buf[256];
            const ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
        }
        const size_t nl = seen.find('\n');
        std::string line = seen.substr(0, nl);
        seen.erase(0, nl == std::string::npos ? seen.size() : nl + 1);
        return line;
    }
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

Game Start(const std::string& path, int rounds) {
    Game game;
    int fds[2];
    if (pipe(fds) != 0) return game;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string program = PREFS_KILL_CHILD;
    const std::string count = std::to_string(rounds);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("earn"), const_cast<char*>(path.c_str()),
                    const_cast<char*>(count.c_str()), nullptr};
    // ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(posix_spawn(&game.pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, ReadLine would never see the end of the output.
    close(fds[1]);
    game.out = fds[0];
    return game;
}

TEST_F(PrefsTwoGames, NoCoinTheWriterEarnedIsLost) {
    // The store is kept between rounds, so it holds 300000 after the first and 600000 after the
    // second.
    long stored = 0;
    for (const int copies : {2, 4}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        std::vector<Game> games;
        // At 2 ms a round the writer runs for at least 0.6 s, the time in which the others must
        // open the store.
        games.push_back(Start(path_, 300));
        ASSERT_EQ(games[0].ReadLine(), "writer");  // the first one has the store
        for (int i = 1; i < copies; ++i) games.push_back(Start(path_, 100));
        for (int i = 1; i < copies; ++i) EXPECT_EQ(games[static_cast<size_t>(i)].ReadLine(), "reader");
        long writerEarned = 0;
        for (size_t i = 0; i < games.size(); ++i) {
            const long earned = std::stol(games[i].ReadLine());
            if (i == 0) writerEarned = earned;
            const int status = games[i].Wait();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            close(games[i].out);
        }
        EXPECT_EQ(writerEarned, 300000);
        stored += writerEarned;
        EXPECT_EQ(RawSql(path_, "SELECT value FROM prefs WHERE key = 'Cash'"), std::to_string(stored));
    }
}

}  // namespace
}  // namespace sj
