#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/Component.h"

/// A built-in player for headless runs: starts play, then taps at a standing obstacle (or the
/// reward level's chest) whenever the cannon is free, as a finger would: the obstacle's
/// position is projected to the screen and tapped through the scripted input source, so the
/// tap takes the game's own road (input, UI, aim ray, shot routing).
class AutoPlayer : public engine::ComponentT<AutoPlayer> {
  public:
    static constexpr const char* kTypeName = "AutoPlayer";
    /// Frames between two tap decisions.
    static constexpr int kTapEveryFrames = 12;

    void Update() override;

    /// The screen point to tap next (pixels, origin bottom-left), or nothing when no obstacle
    /// stands in front of the camera.
    std::optional<glm::vec2> ChooseTarget();

    /// Taps queued so far.
    int taps = 0;

  private:
    bool started_ = false;
};
