#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/Component.h"

/// A built-in player for headless runs: taps the title's start button, closes the first-money
/// gift with its button, then taps at a standing obstacle (or the
/// reward level's chest) whenever the cannon is free, as a finger would: the obstacle's
/// position is projected to the screen and tapped through the scripted input source, so the
/// tap takes the game's own road (input, UI, aim ray, shot routing). Like a player, it aims
/// lower after shots that knocked nothing off.
class AutoPlayer : public engine::ComponentT<AutoPlayer> {
  public:
    static constexpr const char* kTypeName = "AutoPlayer";
    /// Frames between two tap decisions (half a second at 60 frames per second).
    static constexpr int kTapEveryFrames = 30;

    void Update() override;

    /// The screen point to tap next (pixels, origin bottom-left), or nothing when no obstacle
    /// stands in front of the camera.
    std::optional<glm::vec2> ChooseTarget();

    /// Metres the aim drops below an obstacle's centre per miss in a row (up to 4 steps).
    static constexpr float kAimDropPerMiss = 0.15f;

    /// Taps at obstacles queued so far.
    int taps = 0;
    /// Taps on form buttons (the start button, the gift's button) queued so far.
    int buttonTaps = 0;

  private:
    /// While `form` shows: queues a tap on its button at `buttonPath` once the script is
    /// idle, and answers true (nothing else is tapped meanwhile).
    bool TapButtonOf(const char* form, const char* buttonPath);
    /// While the HUD's bird flies well inside the screen: taps it (once the script is idle)
    /// and answers true.
    bool TapFlyingBird();

    int misses_ = 0;  ///< taps in a row after which no obstacle went
    int lastDropTotal_ = -1;
    engine::Ref<engine::Component> lastLevel_;
};
