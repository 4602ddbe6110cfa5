#include "platform/render/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl.h"

namespace sj {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True only when Open itself started SDL's video subsystem, so the destructor does not shut
    // down one that was already running.
    bool ownsVideo = false;
    std::string title;
    int windowedWidth = 0, windowedHeight = 0;  // to return to from full screen

    // The offscreen driver's GL surface keeps the size it was made with, so a new size takes a
    // new window; the context (and everything uploaded into it) moves over to it.
    bool Rebuild(int width, int height) {
        SDL_Window* fresh = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // The old window is kept until the new one has accepted the context. On failure the
        // context returns to the old window, so the caller still has something to draw into at the
        // previous size.
        if (!fresh || SDL_GL_MakeCurrent(fresh, context) != 0) {
            Log::Warning(std::string("window: cannot change the offscreen size: ") + SDL_GetError());
            if (fresh) SDL_DestroyWindow(fresh);
            SDL_GL_MakeCurrent(window, context);
            return false;
        }
        SDL_DestroyWindow(window);
        window = fresh;
        return true;
    }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0 || options.width > 16384 || options.height > 16384) {
        error = "window: size " + std::to_string(options.width) + "x" + std::to_string(options.height) + " is not usable";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->offscreen_ = options.offscreen;
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("window: no video device: ") + SDL_GetError();
            return nullptr;
        }
        w->impl_->ownsVideo = true;
    }
    // Without a display SDL falls back to a driver that shows nothing: a window there is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        error = "window: no display to show it on (SDL's video driver is \"" + driver + "\")";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // A browser's WebGL2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, flags);
    if (!w->impl_->window) {
        error = std::string("window: cannot create it: ") + SDL_GetError();
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (!gl::ContextUsable()) {
        error = "window: the OpenGL context is older than 3.3";
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // Mesa's driver keeps a few allocations for the life of the process. Keeping it loaded once
    // it is in spares reloading it when a window reopens, and leaves those allocations visible
    // to leak checkers instead of orphaned in an unmapped library.
    if (void* driver = dlopen("libgallium_dri.so", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(driver);
#endif
    w->fullscreen_ = options.fullscreen;
    w->impl_->title = options.title;
    w->impl_->windowedWidth = options.width;
    w->impl_->windowedHeight = options.height;
#ifndef __EMSCRIPTEN__  // a browser paces frames itself (the main loop runs at its refresh)
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync && !options.offscreen)
        Log::Info("window: vertical sync is not available");
#endif
    return w;
}

// Also runs for a window that Open gave up on halfway, hence the checks. The order is the reverse
// of creation: context, window, video subsystem.
Window::~Window() {
    if (!impl_) return;
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(impl_->window, &width, &height); }
void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(impl_->window, &width, &height); }

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    int w = 0, h = 0;
    WindowSize(w, h);
    if (w == width && h == height) return;
    if (offscreen_) impl_->Rebuild(width, height);
    else SDL_SetWindowSize(impl_->window, width, height);
    // The size to return to is recorded only outside full screen, so resizing while full screen
    // does not replace it.
    if (!fullscreen_) impl_->windowedWidth = width, impl_->windowedHeight = height;
}

bool Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return true;
    if (offscreen_) {
        // No screen to fill: take the size of the (virtual) desktop, and give it back after.
        SDL_DisplayMode mode;
        // Leaving full screen uses the remembered windowed size; entering replaces it with the
        // desktop's size below.
        int w = impl_->windowedWidth, h = impl_->windowedHeight;
        if (fullscreen) {
            if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
                Log::Warning(std::string("window: no display mode: ") + SDL_GetError());
                return false;
            }
            w = mode.w, h = mode.h;
        }
        if (!impl_->Rebuild(w, h)) return false;
        // Set only after the switch has worked, so a failed call leaves IsFullscreen() and the
        // next toggle in step with the real state.
        fullscreen_ = fullscreen;
        return true;
    }
    // The desktop flavour of full screen keeps the display's current mode instead of switching
    // resolution; 0 goes back to a window.
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("window: cannot change full screen: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    return true;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }
void Window::Present() { SDL_GL_SwapWindow(impl_->window); }
void Window::Finish() { glFinish(); }

bool Window::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type == SDL_QUIT) return false;
    // Key repeats are skipped, otherwise holding F11 would flip the window back and forth.
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
        const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        if (e.key.keysym.sym == SDLK_F11 || altEnter) ToggleFullscreen();
    }
    return true;
}

bool Window::PumpEvents() {
    SDL_Event e;
    // HandleEvent stands before the && below so that it runs for every queued event, even after a
    // quit; once false, the result stays false.
    bool open = true;
    while (SDL_PollEvent(&e)) open = HandleEvent(&e) && open;
    return open;
}

}  // namespace sj
