#pragma once
// The floors of the source tree and the includes that keep to them. Every include of a file
// under platform/, game/, app/ and tools/ must point down a floor or stay on its own floor:
//
//   tools, app                      may use game/ and platform/
//   game/                           floors inside, bottom to top (kGameFloors)
//   platform/                       uses nothing above it
//
// game/ includes no library header (SDL, Bullet, Recast/Detour, SQLite, GL, ...): only the standard
// library's, between angle brackets, and the engine's. Beside the floors, a header private to its folder (named *_detail.h or *_impl.h, or saying
// "internal to" in its opening comment) is included only from that folder.
#include <filesystem>
#include <string>
#include <vector>

namespace sj::floors {

// game/'s folders, bottom to top; folders on one floor do not use each other. game/content
// is on no floor: it stands on platform/ and game/common/, and only app/ and tools/ use it
// (to register it).
struct GameFloor {
    int level;
    const char* folder;
};
inline constexpr GameFloor kGameFloors[] = {
    {0, "common"}, {1, "util"}, {2, "ads"}, {3, "menus"}, {3, "scene_menus"}, {4, "npc"}, {5, "player"}, {6, "level"},
};

struct Fault {
    std::string file;  // relative to the root, with '/'
    int line = 0;
    std::string included;
    std::string why;
};

// Why `file` (a path relative to the root) may not include `included` (as written between the
// quotes); empty when it may. `includedIsPrivate`: that header is private to its folder.
std::string WhyNot(const std::string& file, const std::string& included, bool includedIsPrivate);

// Why `file` may not include the header written between angle brackets; empty when it may.
std::string WhyNotLibrary(const std::string& file, const std::string& header);

// Whether the header text marks itself private to its folder.
bool IsPrivateHeader(const std::string& path, const std::string& text);

// Every quoted include of the source files under root/{platform,game,app,tools} that breaks
// the floors, in file order.
std::vector<Fault> CheckTree(const std::filesystem::path& root);

}  // namespace sj::floors
