/*
 * Decides whether an include keeps to the floors of the source tree, and walks a tree to list
 * those that do not. CheckTree goes over a sorted file list twice: first to gather the private
 * headers, then to read each file line by line, handing angle-bracket includes to WhyNotLibrary
 * and quoted ones to WhyNot. WhyNot settles the rules between top folders and leaves includes
 * within game/ to GameRule, which compares floor numbers. Each rule answers with its reason as
 * text, and an empty text means allowed.
 */
#include "tools/include_floors/include_floors.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace sj::floors {

namespace {

const char* const kTrees[] = {"platform", "game", "app", "tools"};

// "game/npc/x.h" -> "game", "npc"
std::string Part(const std::string& path, int index) {
    std::size_t begin = 0;
    for (int i = 0; i < index; ++i) {
        begin = path.find('/', begin);
        if (begin == std::string::npos) return "";
        ++begin;
    }
    // A part must be closed by a slash, so a file name is never one: for "game/x.h", index 1
    // begins at "x.h", finds no slash and gives "".
    const std::size_t end = path.find('/', begin);
    return end == std::string::npos ? "" : path.substr(begin, end - begin);
}

// Keeps the closing slash. Without any slash, rfind gives npos, and npos + 1 wraps to 0, so the
// folder is empty.
std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

std::optional<int> FloorOf(const std::string& folder) {
    for (const GameFloor& f : kGameFloors)
        if (folder == f.folder) return f.level;
    return std::nullopt;
}

std::string GameRule(const std::string& from, const std::string& to) {
    // The order matters: files of one folder may always use each other, and content must be
    // settled before the floor lookup, where it has no entry and would be reported as being on no
    // floor.
    if (from == to) return "";
    if (to == "content") return "game/content is used only by app/ and tools/, to register it";
    if (from == "content") return to == "common" ? "" : "game/content stands on game/common and platform/ only";
    if (from == "common") return "game/common uses no other folder of game/";
    const std::optional<int> a = FloorOf(from), b = FloorOf(to);
    // Names the folder that has no floor; when neither has one, the including file's.
    if (!a || !b) return "game/" + (a ? to : from) + " is on no floor of game/ (tools/include_floors/include_floors.h)";
    if (*b > *a) return "game/" + to + " is a floor above game/" + from;
    // For example menus and scene_menus, both on floor 3.
    if (*b == *a) return "game/" + to + " is on the same floor as game/" + from;
    return "";
}

}  // namespace

std::string WhyNot(const std::string& file, const std::string& included, bool includedIsPrivate) {
    const std::string fromTree = Part(file, 0), toTree = Part(included, 0);
    // Comes first because it also binds where the floors would allow the include, as from
    // platform/packages/ to platform/render/. Whole folders are compared, so a subfolder counts as
    // another folder.
    if (includedIsPrivate && Folder(file) != Folder(included))
        return included + " is private to " + Folder(included);
    // A name without a slash, such as "x.h", has no tree and is let through here.
    if (fromTree == "platform" && toTree != "platform" && !toTree.empty())
        return "platform/ uses nothing above it";
    if (fromTree == "game" && (toTree == "app" || toTree == "tools")) return "game/ uses nothing of " + toTree + "/";
    if (fromTree == "app" && toTree == "tools") return "app/ uses nothing of tools/";
    if (fromTree == "tools" && toTree == "app") return "tools/ uses nothing of app/";
    if (fromTree == "game" && toTree == "game") return GameRule(Part(file, 1), Part(included, 1));
    return "";
}

std::string WhyNotLibrary(const std::string& file, const std::string& header) {
    if (Part(file, 0) != "game") return "";
    // The standard library's headers carry no folder and no ".h" (<vector>, <cmath>); a
    // library's do (<SDL2/SDL.h>, <sqlite3.h>, <btBulletDynamicsCommon.h>, <glm/vec3.hpp>).
    if (header.find('/') == std::string::npos && header.find('.') == std::string::npos) return "";
    return "game/ uses no library header: reach " + header + " through platform/";
}

bool IsPrivateHeader(const std::string& path, const std::string& text) {
    const auto ends = [&](const std::string& tail) {
        // The size check keeps the subtraction from wrapping when the path is shorter than the
        // tail.
        return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends("_detail.h") || ends("_impl.h")) return true;
    // The opening comment: the lines before the first that is not a comment (or #pragma once).
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#pragma once", 0) == 0) continue;
        // A blank line ends the opening comment as well, since it does not start with "//".
        if (line.rfind("//", 0) != 0) break;
        if (line.find("internal to ") != std::string::npos) return true;
    }
    return false;
}

std::vector<Fault> CheckTree(const fs::path& root) {
    std::vector<std::string> files;
    for (const char* tree : kTrees) {
        // A tree may be missing, as in a small test tree; the iterator would throw on it.
        if (!fs::is_directory(root / tree)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / tree)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting makes the list of faults the same on each
    // run.
    std::sort(files.begin(), files.end());
    const auto read = [&](const std::string& file) {
        std::ifstream in(root / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Filled before any include is judged, because a header may sort after a file that includes
    // it. The entries are paths from the root, the same form in which includes are looked up
    // below.
    std::set<std::string> privateHeaders;
    for (const std::string& file : files)
        if (file.ends_with(".h") && IsPrivateHeader(file, read(file))) privateHeaders.insert(file);

    std::vector<Fault> faults;
    for (const std::string& file : files) {
        std::istringstream lines(read(file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::size_t at = line.find_first_not_of(" \t");
            // The 10 is the length of the opening text, quote or bracket included. With two spaces
            // of indent, at is 2 and the name begins at 12.
            if (at != std::string::npos && line.compare(at, 10, "#include <") == 0) {
                const std::size_t close = line.find('>', at + 10);
                if (close == std::string::npos) continue;
                const std::string header = line.substr(at + 10, close - at - 10);
                if (const std::string why = WhyNotLibrary(file, header); !why.empty())
                    faults.push_back({file, number, header, why});
                continue;
            }
            // A commented-out include stops here, because its first characters are "//".
            if (at == std::string::npos || line.compare(at, 10, "#include \"") != 0) continue;
            const std::size_t begin = at + 10, end = line.find('"', begin);
            if (end == std::string::npos) continue;
            const std::string included = line.substr(begin, end - begin);
            const std::string why = WhyNot(file, included, privateHeaders.count(included) > 0);
            if (!why.empty()) faults.push_back({file, number, included, why});
        }
    }
    return faults;
}

}  // namespace sj::floors
