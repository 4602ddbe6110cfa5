// `check_includes ROOT`: names every include under ROOT's platform/, game/, app/ and tools/ that
// runs back up a floor, or a library header in game/ (tools/include_floors/include_floors.h), as
// "file:line: includes X: why".
// The exit code is 1 when there is any, 2 when ROOT is not a source tree.
#include <cstdio>
#include <filesystem>

#include "tools/include_floors/include_floors.h"

int main(int argc, char** argv) {
    if (argc != 2 || !std::filesystem::is_directory(std::filesystem::path(argv[1]) / "game")) {
        std::fprintf(stderr, "usage: check_includes ROOT (the source tree, holding game/)\n");
        return 2;
    }
    const auto faults = sj::floors::CheckTree(argv[1]);
    for (const auto& f : faults)
        std::printf("%s:%d: includes %s: %s\n", f.file.c_str(), f.line, f.included.c_str(), f.why.c_str());
    if (faults.empty()) std::printf("Every include keeps to the floors\n");
    return faults.empty() ? 0 : 1;
}
