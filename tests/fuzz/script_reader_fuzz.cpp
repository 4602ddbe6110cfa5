// libFuzzer target for scripted play's reader: each input is a script. Beyond "no crash", a script
// it refuses is named by file and line ("t.script:LINE: what"), and one it takes is read again the
// same way.
//   build/fuzz/tests/fuzz/script_reader_fuzz -max_total_time=600 build/fuzz/script-corpus tests/e2e
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/script.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "script reader broke its promise: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sj::Script script;
    std::string error;
    if (!sj::ParseScript("t.script", text, script, error)) {
        if (!error.starts_with("t.script:") || error.size() <= 9) Broken("an error without its place: " + error);
        return 0;
    }
    sj::Script again;
    if (!sj::ParseScript("t.script", text, again, error)) Broken("a script read once is refused the second time");
    return 0;
}
