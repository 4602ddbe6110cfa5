// Start-up: wall time from starting a process to its exit, median of the rounds, every program
// once per round in turn (the machine is shared: interleaving spreads its noise over all of them).
//   empty       an empty C++ program: the floor of any start
//   headless    swampjaw --headless --frames 1: start, first scene, one frame, exit
//   gl window   SDL opens a window with an OpenGL 3.3 context, clears it, shows it, quits: the
//               floor of a windowed start
//   windowed    swampjaw --frames 1 in a window: start, first frame shown, exit
// The window is on $DISPLAY; without one, on an Xvfb display this program starts (when Xvfb is
// installed), else on SDL's offscreen driver. usage: startup_bench [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Program {
    const char* label;
    std::vector<std::string> args;
    bool windowed;
    std::vector<double> ms;
};

// Runs args[0] with its output thrown away; the wall time in ms, or -1 when it failed.
double Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An X display of our own on Xvfb; 0 when there is none to start.
pid_t StartXvfb(std::string& display) {
    const std::string xvfb = "/usr/bin/Xvfb";
    if (!std::filesystem::exists(xvfb)) return 0;
    for (int n = 90 + getpid() % 50; n < 200; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
        display = ":" + std::to_string(n);
        std::vector<std::string> args = {xvfb, display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        if (spawned != 0) return 0;
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return pid;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string dir = std::filesystem::temp_directory_path() / ("swampjaw_startup_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = dir + "/prefs.db";  // never the player's own saves

    std::string where;
    pid_t xvfb = 0;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        where = std::string("X display ") + d;
    } else if (std::string display; (xvfb = StartXvfb(display)) != 0) {
        setenv("DISPLAY", display.c_str(), 1);
        where = "Xvfb display " + display;
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        where = "SDL's offscreen driver";
    }

    std::vector<Program> programs = {
        {"empty", {STARTUP_EMPTY}, false, {}},
        {"headless", {SWAMPJAW_GAME, "--headless", "--frames", "1", "--prefs", prefs}, false, {}},
        {"gl window", {STARTUP_WINDOW}, true, {}},
        {"windowed", {SWAMPJAW_GAME, "--frames", "1", "--prefs", prefs}, true, {}},
    };
    for (Program& p : programs) Run(p.args);  // warm the file cache and the GL shader cache first
    for (int r = 0; r < rounds; ++r)
        for (Program& p : programs)
            if (const double ms = Run(p.args); ms >= 0) p.ms.push_back(ms);

    if (xvfb) kill(xvfb, SIGTERM), waitpid(xvfb, nullptr, 0);
    std::filesystem::remove_all(dir);

    std::printf("start to exit, wall time, median of %d rounds; windows on %s\n", rounds, where.c_str());
    std::printf("%-10s %10s %10s\n", "program", "ms", "floor x");
    bool failed = false;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const Program& p = programs[i];
        if (p.ms.size() != static_cast<std::size_t>(rounds)) {
            std::printf("%-10s     failed (%zu of %d runs ended well)\n", p.label, p.ms.size(), rounds);
            failed = true;
            continue;
        }
        // Each start against the empty program; the windowed one also against the GL window.
        const double floor = Median(programs[0].ms);
        std::printf("%-10s %10.1f %10.2f", p.label, Median(p.ms), Median(p.ms) / floor);
        if (p.windowed && i == 3 && programs[2].ms.size() == static_cast<std::size_t>(rounds))
            std::printf("   %.2f x the gl window", Median(p.ms) / Median(programs[2].ms));
        std::printf("\n");
    }
    return failed ? 1 : 0;
}
