#include "app/program.h"

#include <cstdio>

namespace sj {

int RunProgram(int, char**) {
    std::puts("swampjaw");
    return 0;
}

}  // namespace sj
