#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "core/MiniGamePlayer.h"
#include "core/PrizePlayer.h"
#include "engine/scene/Component.h"

/// How the built-in player answers offers: the chances it draws against.
struct AutoPlayPolicy {
    /// Chance that an offer is answered with its video button.
    float watchChance = 0.75f;
    /// Chance of declining again right after a decline.
    float keepDecliningChance = 0.7f;
    /// Chance that an offer with a price is bought when the money suffices (else declined).
    float buyChance = 0.6f;
    /// Chance that a video is closed before its end.
    float closeEarlyChance = 0.05f;
};

/// A built-in player for headless runs: taps the title's start button, closes the first-money
/// gift with its button, then taps at a standing obstacle (or the
/// reward level's chest) whenever the cannon is free, as a finger would: the obstacle's
/// position is projected to the screen and tapped through the scripted input source, so the
/// tap takes the game's own road (input, UI, aim ray, shot routing). Like a player, it aims
/// lower after shots that knocked nothing off. It answers the reward pop-ups by a policy drawn
/// from the scene's seeded random source (by default mostly the video, sometimes no thanks,
/// money when it has enough; a simulator gives each player its own policy), watches a simulated
/// video to its end (now and then closing it early) and closes an interstitial once it can.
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
    /// Taps answering reward pop-ups and closing adverts queued so far.
    int popupTaps = 0;

    /// How it answers offers (set before its first frame).
    AutoPlayPolicy policy;
    /// Frames between two answers to the same pop-up (a player reads it first).
    static constexpr int kPopupThinkFrames = 40;

  private:
    /// Answers the pop-up on top, if any; true when one is showing.
    bool AnswerPopUp();
    /// Watches or closes a simulated advert on screen; true while one shows.
    bool WatchAdvert();
    /// Queues a tap on the element at `path` once the script is idle.
    void TapPath(const std::string& path);

    /// While `form` shows: queues a tap on its button at `buttonPath` once the script is
    /// idle, and answers true (nothing else is tapped meanwhile).
    bool TapButtonOf(const char* form, const char* buttonPath);
    /// While the HUD's bird flies well inside the screen: taps it (once the script is idle)
    /// and answers true.
    bool TapFlyingBird();

    MiniGamePlayer miniGames_;  ///< its hand in the scratch card and the wheel
    PrizePlayer prizes_;        ///< its hand in the shop, the prize board and redeem
    int misses_ = 0;            ///< taps in a row after which no obstacle went
    std::uint64_t nextAnswerFrame_ = 0;
    bool advertPlanned_ = false;
    bool declining_ = false;  ///< the last offer was not answered with its video
    /// The bullet offer was turned down with the stock empty: wait for the refill rather
    /// than tap straight back into the same offer.
    bool waitingForRefill_ = false;
    float closeAdvertAt_ = -1.0f;  ///< seconds into the video to close it early; < 0 never
    int lastDropTotal_ = -1;
    engine::Ref<engine::Component> lastLevel_;
};
