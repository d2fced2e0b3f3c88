#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

/// An input source that plays a script: presses, moves and releases at given frame numbers,
/// and taps queued one after another (press on one frame, release on the next). A tap can
/// aim at a UI element by its scene path ("Canvas/PopUp/MainPanel/StartGameBtn", or a bare
/// name); the element's screen centre is taken when the press is played, and a tap whose
/// element is missing then is dropped with a log line. Used headless and in tests.
class ScriptedInput : public InputSource {
  public:
    /// Mouse (the desktop's one finger, the default) or touch events.
    void setKind(PointerKind kind) { kind_ = kind; }

    /// Scripted events at a frame number (the scene's frameCount, the first Tick is 1).
    void Press(std::uint64_t frame, glm::vec2 position, int id = 0);
    void Move(std::uint64_t frame, glm::vec2 position, int id = 0);
    void Release(std::uint64_t frame, glm::vec2 position, int id = 0);
    void Cancel(std::uint64_t frame, glm::vec2 position, int id = 0);

    /// Queues a tap at a screen point (pixels, origin bottom-left) after earlier taps.
    void Tap(glm::vec2 position);
    /// Queues a tap on the centre of the UI element at `path`.
    void TapElement(const std::string& path);

    /// No scripted event is left to play.
    bool idle() const { return events_.empty(); }
    /// Taps dropped because their element was missing.
    int droppedTaps() const { return dropped_; }

    void Poll(std::uint64_t frame, std::vector<PointerEvent>& out) override;

  private:
    struct Target {
        std::string path;
        glm::vec2 position{0.0f};
        bool resolved = false;
        bool dropped = false;
    };
    struct Scripted {
        std::uint64_t frame;
        PointerAction action;
        int id;
        glm::vec2 position;
        std::shared_ptr<Target> target;  ///< set for taps on elements
    };
    void Add(std::uint64_t frame, PointerAction action, glm::vec2 position, int id,
             std::shared_ptr<Target> target = nullptr);
    std::uint64_t NextTapFrame();

    PointerKind kind_ = PointerKind::Mouse;
    std::vector<Scripted> events_;
    std::uint64_t lastPolled_ = 0;
    std::uint64_t lastTapFrame_ = 0;
    int dropped_ = 0;
};

}  // namespace engine
