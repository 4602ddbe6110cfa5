#pragma once
// Game time. deltaTime is the frame's real time times timeScale; inside FixedUpdate it is the
// fixed step. With timeScale 0 nothing waits out and nothing fixed-steps.
#include <cstdint>

namespace sj {

struct TimeState {
    double time = 0;           // game seconds since start
    double fixedTime = 0;
    double unscaledTime = 0;
    double fixedAccumulator = 0;
    double realDeltaTime = 0;  // the frame's real seconds as given (replays keep them exactly)
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch is not replayed as one huge step
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time();          // the fixed-step time inside FixedUpdate
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative is taken as 0
    static std::int64_t frameCount();
};

}  // namespace sj
