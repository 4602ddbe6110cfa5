// `format_scenes [--check] PATH...`: lays out scene, template and build-list files the one way
// (tools/scene_format/scene_format.h). A PATH is a file or an assets directory (its
// build_list.json, scenes/*.json and templates/*.json). With --check nothing is written: each file
// that is not laid out so is named, and the exit code is 1. A file that is not valid JSON is named
// with the line and column of the fault and left as it is.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scene_format/scene_format.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesOf(const fs::path& path) {
    if (!fs::is_directory(path)) return {path};
    std::vector<fs::path> files;
    if (fs::exists(path / "build_list.json")) files.push_back(path / "build_list.json");
    for (const char* dir : {"scenes", "templates"}) {
        if (!fs::is_directory(path / dir)) continue;
        std::vector<fs::path> some;
        for (const fs::directory_entry& e : fs::directory_iterator(path / dir))
            if (e.is_regular_file() && e.path().extension() == ".json") some.push_back(e.path());
        std::sort(some.begin(), some.end());
        files.insert(files.end(), some.begin(), some.end());
    }
    return files;
}

bool Read(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Through a file beside it, so that a failed write leaves the old file whole.
bool Write(const fs::path& path, const std::string& text) {
    const fs::path temp = path.string() + ".formatting";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.empty() || args[0].starts_with("-")) {
        std::fprintf(stderr, "usage: format_scenes [--check] ASSETS_DIR_OR_FILE...\n");
        return 2;
    }
    int bad = 0;
    for (const std::string& arg : args) {
        if (!fs::exists(arg)) {
            std::fprintf(stderr, "%s: no such file or directory\n", arg.c_str());
            ++bad;
            continue;
        }
        for (const fs::path& file : FilesOf(arg)) {
            const std::string name = file.string();
            std::string text, formatted, error;
            if (!Read(file, text)) {
                std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
                ++bad;
            } else if (!sj::FormatSceneJson(text, formatted, error)) {
                std::fprintf(stderr, "%s:%s\n", name.c_str(), error.c_str());
                ++bad;
            } else if (formatted == text) {
                continue;
            } else if (check) {
                std::printf("%s is not formatted\n", name.c_str());
                ++bad;
            } else if (!Write(file, formatted)) {
                std::fprintf(stderr, "%s: cannot be written\n", name.c_str());
                ++bad;
            } else {
                std::printf("formatted %s\n", name.c_str());
            }
        }
    }
    if (check && bad) std::printf("tools/format_scenes lays them out\n");
    return bad ? 1 : 0;
}
