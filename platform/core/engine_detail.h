#pragma once
// What the engine's own source files share; not for use outside platform/core/engine*.cpp.
#include <algorithm>
#include <vector>

namespace sj::engine_detail {

// Waits compare times summed frame by frame; allow for rounding.
inline constexpr double kTimeSlack = 1e-5;  // game code passes float seconds (0.1f is not 0.1)

template <class T>
void EraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace sj::engine_detail
