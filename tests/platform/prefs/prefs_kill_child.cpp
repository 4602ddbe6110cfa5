// Child of the kill and two-process tests.
//   prefs_kill_child PATH          counts up in the store and writes each value to stdout once
//                                  its write has returned, until it is killed
//   prefs_kill_child earn PATH N   a game earning coins: N rounds of +1000 "Cash", 2 ms apart;
//                                  prints "writer" or "reader" first and the coins it earned last
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"

namespace {

int Earn(const std::string& path, int rounds) {
    const bool writer = sj::Prefs::Open(path);
    std::printf("%s\n", writer ? "writer" : "reader");
    std::fflush(stdout);
    long earned = 0;
    for (int i = 0; i < rounds; ++i) {
        sj::Prefs::SetInt("Cash", sj::Prefs::GetInt("Cash") + 1000);
        earned += 1000;
        usleep(2000);
    }
    sj::Prefs::Close();
    std::printf("%ld\n", earned);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "earn") return Earn(argv[2], std::stoi(argv[3]));
    if (argc != 2) return 2;
    sj::PrefsStore store;
    if (store.Open(argv[1]) != sj::PrefsOpen::ReadWrite) return 3;
    const sj::PrefValue* start = store.Find("Counter");
    int counter = start ? std::get<int>(*start) : 0;
    // Bounded, so a parent that never kills cannot leave it running for long.
    for (int i = 0; i < 200000; ++i) {
        ++counter;
        if (store.Set("Counter", counter) != sj::PrefsWrite::Saved) return 4;
        // Something else in the same file, so the kill also lands in other rows' pages.
        const auto length = static_cast<size_t>(counter % 300);
        store.Set("Text" + std::to_string(counter % 50), std::string(length, 't'));
        const std::string line = std::to_string(counter) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 5;
    }
    return 0;
}
