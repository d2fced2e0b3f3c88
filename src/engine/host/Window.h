#pragma once

#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/input/PointerEvent.h"

namespace engine {

/// What the window tells the app while it pumps its events.
class WindowListener {
  public:
    virtual ~WindowListener() = default;
    /// A mouse or finger event, in drawable pixels, origin bottom-left.
    virtual void OnPointer(const PointerEvent&) {}
    /// The app goes to the background (minimised, or the system says so) or comes back.
    /// Called once per trip.
    virtual void OnPause(bool /*paused*/) {}
    /// The window was closed.
    virtual void OnQuit() {}
};

/// What an SDL event means for the app's life.
enum class WindowLifecycle { None, Pause, Resume, Quit };
/// Minimised and "will enter background" pause; restored, maximised and "did enter
/// foreground" resume; a quit or a window close quits.
WindowLifecycle LifecycleOf(const SDL_Event& e);

/// The game's one SDL window with an OpenGL ES 3.0 context, current on the calling thread.
class Window {
  public:
    /// Opens a resizable window of `width` x `height` points; null with `error` set when
    /// there is no display or no OpenGL ES 3 context.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool vsync,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every waiting event, telling `listener` what matters.
    void PumpEvents(WindowListener& listener);
    /// Size in points (mouse coordinates) and in pixels (drawing).
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    /// Shows the frame drawn.
    void Swap();
    bool quitRequested() const { return quit_; }
    bool paused() const { return paused_; }

  private:
    Window(SDL_Window* w, void* context) : window_(w), context_(context) {}
    SDL_Window* window_;
    void* context_;
    bool quit_ = false;
    bool paused_ = false;
};

}  // namespace engine
