#pragma once
#include <string>
#include <vector>

namespace sj {

// The whole program: parses the command line and runs the game (or a `prefs` command).
int RunProgram(int argc, char** argv);

}  // namespace sj
