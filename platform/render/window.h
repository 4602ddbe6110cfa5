#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2 + libepoxy). Offscreen, it uses SDL's
// "offscreen" video driver: a real GL context on Mesa with no display at all, for screenshots
// and tests.
#include <memory>
#include <string>

namespace sj {

struct WindowOptions {
    int width = 1280, height = 720;
    std::string title = "Swampjaw";
    bool offscreen = false;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Null with a message when there is no video device or no GL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in pixels of what GL draws into (larger than the window on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Resize(int width, int height);
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }
    bool IsOffscreen() const { return offscreen_; }

    void MakeCurrent();
    void Present();  // shows the frame (swaps the buffers)
    void Finish();   // waits until the GPU has drawn everything asked of it
    // One SDL_Event (its address) from whoever drains the queue: the full-screen keys (F11,
    // Alt+Enter); false when it asks to close the window.
    bool HandleEvent(const void* sdlEvent);
    // Drains and handles window events, for programs without an input layer; false once closing was asked.
    bool PumpEvents();

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool fullscreen_ = false, offscreen_ = false;
};

}  // namespace sj
