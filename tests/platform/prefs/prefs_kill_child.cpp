// Child of the kill test: counts up in the store given as argument and writes each value to
// stdout once its write has returned, until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/prefs/prefs_store.h"

int main(int argc, char** argv) {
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
