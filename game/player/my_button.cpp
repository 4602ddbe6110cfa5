#include "game/player/my_button.h"

#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace sj {

static const bool registered = RegisterComponent<MyButton>("MyButton");

void Register(TypeBuilder<MyButton>& t) {
    // No arguments: an EventTrigger's onPointerDown / onPointerUp call these.
    t.Op("OnPointerDown", static_cast<void (MyButton::*)()>(&MyButton::OnPointerDown));
    t.Op("OnPointerUp", static_cast<void (MyButton::*)()>(&MyButton::OnPointerUp));
}

namespace {

int FrameNow() { return static_cast<int>(Time::frameCount()); }

// In 64 bits, so a frame counter at its 32-bit end never wraps into a false answer.
bool InFrameAfter(int frame) { return frame != -1 && Time::frameCount() == static_cast<std::int64_t>(frame) + 1; }

}  // namespace

void MyButton::OnPointerDown() {
    state = true;
    lastPressed = FrameNow();
}

void MyButton::OnPointerUp() {
    state = false;
    LastReleased = FrameNow();
}

bool MyButton::GetButtonDown() const { return InFrameAfter(lastPressed); }
bool MyButton::GetButtonUp() const { return InFrameAfter(LastReleased); }

}  // namespace sj
