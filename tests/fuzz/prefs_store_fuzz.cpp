// libFuzzer target for the saved-progress store: each input is the bytes of a store file. Beyond
// "no crash", the store keeps its word: looking changes no byte of the file, and a store that
// opens for writing saves a value that the next open reads back.
//   build/fuzz/tests/fuzz/prefs_store_fuzz -max_total_time=600 build/fuzz/prefs-corpus
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace sj::fuzz {
namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "prefs store broke its promise: %s\n", what.c_str());
    std::abort();
}

// A directory of this process's own, emptied for each input; in memory where there is /dev/shm,
// since every commit of the store waits for the disk.
const std::string& Dir() {
    static const std::string dir = [] {
        Log::SetQuiet(true);
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                            : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/sj_prefs_fuzz_XXXXXX";
        if (!mkdtemp(pattern.data())) Broken("no temporary directory");
        return pattern;
    }();
    static const bool cleaned = [] { return std::atexit([] { std::filesystem::remove_all(dir); }) == 0; }();
    (void)cleaned;
    return dir;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace
}  // namespace sj::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sj;
    using namespace sj::fuzz;
    namespace fs = std::filesystem;
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    const std::string path = Dir() + "/prefs.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    {
        PrefsStore look;
        std::string why;
        look.OpenToRead(path, why);
        for (const auto& [key, value] : look.Entries()) (void)PrefTypeName(value);
    }
    if (Bytes(path) != bytes) Broken("looking changed the file");

    PrefsStore store;
    if (store.Open(path) != PrefsOpen::ReadWrite) return 0;
    if (store.Set("FuzzCash", 7) == PrefsWrite::MemoryOnly) Broken("an open store did not save");
    store.Close();
    PrefsStore again;
    std::string why;
    if (again.OpenToRead(path, why) != PrefsRead::Loaded) Broken("a saved store does not open: " + why);
    const PrefValue* cash = again.Find("FuzzCash");
    if (!cash || std::get_if<int>(cash) == nullptr || std::get<int>(*cash) != 7) Broken("the saved value is gone");
    return 0;
}
