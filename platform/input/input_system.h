#pragma once
// The input system: the engine's first step of every frame. Windowed, it drains SDL's event
// queue into Input (keys, mouse, fingers, wheel, gamepads, focus) and hands every event on to the
// window code (quit, resize, full-screen keys); then it moves the frame's edges on. Headless it
// never touches SDL: tests and scripts inject.
//
// Window code that would rather drain SDL events itself constructs it with drainSdlEvents =
// false and calls Input::HandleSdlEvent(&event) for each event before the frame.
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"

namespace sj {

class InputSystem : public EngineSystem, public SystemFind<InputSystem> {
public:
    explicit InputSystem(bool drainSdlEvents = true);
    ~InputSystem() override;

    void PollInput() override;
    // On-screen controls go with their scene, so what they set goes back to 0.
    void SceneUnloading() override;

    // Every drained SDL event (pointer to the SDL_Event) after input has seen it.
    void SetSdlEventHandler(std::function<void(const void* sdlEvent)> handler) { handler_ = std::move(handler); }

private:
    bool drain_;
    bool padsTried_ = false, padsOpened_ = false;
    std::function<void(const void*)> handler_;
};

}  // namespace sj
