#pragma once
// `swampjaw --check-scenes`: checks the build list, every scene and every template file under an
// assets directory (all files, listed or not), prints every problem to stderr, and returns the
// exit code: 0 when all is well, 1 otherwise.
// Asset references are checked against the asset registry as it is when this runs.
#include <string>

namespace sj {

int CheckScenes(const std::string& assetsDir);

}  // namespace sj
