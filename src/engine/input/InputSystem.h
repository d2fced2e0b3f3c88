#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

/// The first step of every frame: asks the input source for the frame's pointer events and
/// turns them into the state the `Input` API reports. Without a source there is no input.
class InputSystem : public SceneSystem {
  public:
    explicit InputSystem(Scene& scene) : scene_(scene) {}

    /// The current scene's input system, added on first use; null without a scene.
    static InputSystem* Get();

    /// Replaces the input source; the system owns it.
    void setSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
    InputSource* source() const { return source_.get(); }
    const InputState& state() const { return state_; }

    void BeginFrame(float dt) override;

  private:
    Scene& scene_;
    std::unique_ptr<InputSource> source_;
    InputState state_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
