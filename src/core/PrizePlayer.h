#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Random;
class ScriptedInput;
}  // namespace engine

/// The autoplayer's hand in the prize screens, as a player's: now and then it opens the
/// exchange shop from the HUD while its window is open and the coins cover a purchase (and
/// buys while it can), the big prizes board (pops a bubble or two while today's fragments
/// last, then goes back) or the redeem screen (looks at an option, then closes). The
/// pop-ups these lead to (the fragment pop-up, the shop's result, the shortfall note) are
/// answered by the autoplayer's offer table. Everything goes through the scripted input.
class PrizePlayer {
  public:
    /// Game seconds of play before the first visit, and between two.
    static constexpr float kVisitEverySeconds = 40.0f;
    /// Taps on one screen before the player leaves it.
    static constexpr int kTapsPerVisit = 3;

    /// Plays one step; true while a prize screen is the top pop-up (nothing else is tapped
    /// meanwhile). `watchChance` is the player's liking for videos.
    bool Step(engine::ScriptedInput& script, engine::Random& random, float watchChance);

    int visits = 0;  ///< prize screens opened from the HUD

  private:
    bool PlayBoard(engine::ScriptedInput& script, engine::Random& random, float watchChance);
    bool PlayShop(engine::ScriptedInput& script);
    bool PlayRedeem(engine::ScriptedInput& script, engine::Random& random);
    bool OpenFromHud(engine::ScriptedInput& script);
    void Tap(engine::ScriptedInput& script, const std::string& path);
    bool Thinking() const;

    std::uint64_t nextFrame_ = 0;
    float lastVisit_ = -1.0f;  ///< game seconds; < 0 before play started
    int taps_ = 0;             ///< taps in the current visit
};
