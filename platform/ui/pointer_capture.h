#pragma once
// PointerCapture: a control that one finger owns from its press to its release, as an on-screen
// stick or a touch pad is owned by the thumb that landed on it. The first finger down on it is
// captured; other fingers landing on it meanwhile pass over it (they neither move it nor let it
// go). The capture ends when that finger lifts (wherever it is by then) and when the control is
// disabled, the same way each time: Released() runs once.
#include "platform/core/behaviour.h"
#include "platform/ui/pointer_handler.h"

namespace sj {

class PointerCapture : public Behaviour, public PointerHandler {
public:
    bool held() const { return pointer_ != kNoPointer; }
    int capturedPointer() const { return pointer_; }

    void OnPointerDown(const PointerEvent& e) final;
    void OnDrag(const PointerEvent& e) final;
    void OnPointerUp(const PointerEvent& e) final;
    void OnDisable() override;

protected:
    // The captured finger went down on it, moved, and let go (or the control went away).
    virtual void Captured(const PointerEvent& e) = 0;
    virtual void Moved(const PointerEvent& e) = 0;
    virtual void Released() = 0;

private:
    static constexpr int kNoPointer = -1000;
    int pointer_ = kNoPointer;
};

}  // namespace sj
