#pragma once
// The base of every fixture that runs an engine: the engine is made fresh, as a new run of the
// program finds it (every class-wide value at its first value), and frames have one fixed length
// that the fixture chooses (0.02 s, one fixed step a frame, unless its tests need round steps of
// another size). Header only: it needs nothing but the core module.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"

namespace sj::test {

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(double frameSeconds = 0.02, EngineOptions options = {}) : frame_(frameSeconds) {
        Start(std::move(options));
    }
    ~EngineTest() override {
        engine_.reset();
        ClassWideBase::ResetAll();
    }

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }
    double frameSeconds() const { return frame_; }
    void Frames(int n) { engine_->RunFrames(n, frame_); }
    void Step(double seconds) { Frames(static_cast<int>(std::lround(seconds / frame_))); }  // nearest whole frames

    // A later run of the program: the old engine goes, every class-wide value is reset, a new
    // engine starts (what outlives a run, such as saved prefs, stays).
    void RestartEngine(EngineOptions options = {}) {
        StopEngine();
        Start(std::move(options));
    }
    // The engine goes now (its objects' last callbacks run), for fixtures that clear more after it.
    void StopEngine() { engine_.reset(); }

private:
    void Start(EngineOptions options) {
        ClassWideBase::ResetAll();
        engine_ = std::make_unique<Engine>(std::move(options));
    }

    const double frame_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sj::test
