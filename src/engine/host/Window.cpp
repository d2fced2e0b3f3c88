/*
 * Creates the SDL window with its OpenGL ES context and turns SDL's event queue into listener
 * calls. Opening goes in stages (video subsystem, window, context), and a stage that fails undoes
 * the earlier ones before null is returned with the error text. Destruction takes the same stages
 * down in reverse. While pumping, an event is first classified as pause, resume or quit; only an
 * event that is none of these is tried as pointer input, scaled by the window's current sizes.
 */
#include "engine/host/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include "engine/input/SdlInputSource.h"

namespace engine {

WindowLifecycle LifecycleOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return WindowLifecycle::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return WindowLifecycle::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowLifecycle::Resume;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    return WindowLifecycle::Pause;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    return WindowLifecycle::Resume;
                case SDL_WINDOWEVENT_CLOSE:
                    return WindowLifecycle::Quit;
                default:
                    return WindowLifecycle::None;
            }
        default:
            return WindowLifecycle::None;
    }
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync,
                                     std::string& error) {
    // OpenGL ES through EGL, the same path as on a phone; fingers and the mouse stay apart.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // SDL reads the driver hints while it sets up video and OpenGL, so they have to be set before
    // SDL_InitSubSystem.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // With either conversion on, one press would arrive twice, as a finger and as a mouse event,
    // and InputState would count both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL_VIDEODRIVER passes this check because it names a driver outright; a headless run with
    // "offscreen" gets through here and through the driver check below.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL may fall back to a driver nobody can see; only take it when asked
    // for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display (SDL found only its " + driver + " video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Attributes apply to windows and contexts created afterwards, so they come before
    // SDL_CreateWindow. The colour and depth sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        // The message is copied before the clean-up, whose own SDL calls could replace it. SDL
        // counts subsystem starts, so a failed open has to give its one back.
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The swap interval and the glGetString calls below act on the current context.
    SDL_GL_MakeCurrent(w, ctx);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    spdlog::info("window: SDL video driver {}, {} on {}", driver,
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Window>(new Window(w, ctx));
}

Window::~Window() {
    // The context goes before the window it belongs to, and the video subsystem last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents(WindowListener& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (LifecycleOf(e)) {
            case WindowLifecycle::Pause:
                // One trip to the background can be reported by more than one event; the flag lets
                // only the first reach the listener. Likewise, maximising a window that was not
                // paused resumes nothing.
                if (!paused_) {
                    paused_ = true;
                    listener.OnPause(true);
                }
                // Continues the event loop, so lifecycle events skip the pointer translation; the
                // break under None leaves only the switch.
                continue;
            case WindowLifecycle::Resume:
                if (paused_) {
                    paused_ = false;
                    listener.OnPause(false);
                }
                continue;
            case WindowLifecycle::Quit:
                // Closing the last window makes SDL send both a close event and SDL_QUIT, and
                // OnQuit must come once.
                if (!quit_) {
                    quit_ = true;
                    listener.OnQuit();
                }
                continue;
            case WindowLifecycle::None:
                break;
        }
        PointerEvent p;
        // The sizes are read anew for each event, so a resize while pumping does not leave later
        // positions scaled by old values.
        if (TranslateSdlPointer(e, glm::vec2(windowSize()), glm::vec2(drawableSize()), p))
            listener.OnPointer(p);
    }
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Differs from windowSize on high-DPI displays: at a scale of 2, an 800 x 600 window has 1600 x
// 1200 pixels.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
