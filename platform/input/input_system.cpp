#include "platform/input/input_system.h"

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"

namespace sj {

InputSystem::InputSystem(bool drainSdlEvents) : drain_(drainSdlEvents) { Input::Reset(); }

InputSystem::~InputSystem() {
    // Pads must be closed while the controller subsystem is still up.
    input::CloseGamepads();
    if (padsOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
}

void InputSystem::PollInput() {
    // Only a window brings SDL's video (and with it the event queue) up.
    if (drain_ && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!padsTried_) {
            padsTried_ = true;
            padsOpened_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            Input::HandleSdlEvent(&e);
            if (handler_) handler_(&e);
        }
    }
    const TimeState& t = Engine::Current().time();
    // What came before this frame is its input; the frame's real time closes it.
    Input::RecordFrame(t.realDeltaTime);
    Input::Poll(t.frameCount, t.unscaledDeltaTime);
}

void InputSystem::SceneUnloading() { Input::ClearVirtualAxes(); }

}  // namespace sj
