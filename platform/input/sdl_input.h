#pragma once
// SDL's side of input (internal to platform/input): the gamepads SDL reports, opened as they
// arrive and closed when input shuts down.
namespace sj::input {

void CloseGamepads();

}  // namespace sj::input
