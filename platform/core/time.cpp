/*
 * Answers the static Time calls from the current engine's TimeState. While inFixedStep is set,
 * time() and deltaTime() report the fixed clock instead of the frame's.
 */
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sj {

static TimeState& T() { return Engine::Current().time(); }

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::time() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::timeScale() { return T().timeScale; }
// Putting 0 first matters: -2 becomes 0, and so does NaN, because max keeps its first argument
// when the comparison fails.
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
std::int64_t Time::frameCount() { return T().frameCount; }

}  // namespace sj
