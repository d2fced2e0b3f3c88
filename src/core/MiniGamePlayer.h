#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Random;
class ScriptedInput;
}  // namespace engine

/// The autoplayer's hand in the mini-games, as a player's: opens the scratch card or the
/// wheel from the HUD while it holds cards or spins, rubs the cover with scripted drags until
/// the card is revealed, takes or doubles the prize, spins, claims the result, and answers
/// the offers that lead into them (at most one video offer per visit). Everything goes
/// through the scripted input, so it takes the game's own road.
class MiniGamePlayer {
  public:
    /// Game seconds of play before the first visit opened from the HUD, and between two.
    static constexpr float kVisitEverySeconds = 25.0f;
    /// A visit that has not finished after this many game seconds is closed.
    static constexpr float kVisitLimitSeconds = 60.0f;

    /// Plays one step; true while a mini-game or one of its pop-ups is the top pop-up
    /// (nothing else is tapped meanwhile). `watchChance` is the player's liking for videos.
    bool Step(engine::ScriptedInput& script, engine::Random& random, float watchChance);

  private:
    bool PlayScratch(engine::ScriptedInput& script, engine::Random& random, float watchChance);
    bool PlayWheel(engine::ScriptedInput& script, engine::Random& random, float watchChance);
    bool AnswerOffers(engine::ScriptedInput& script, engine::Random& random, float watchChance);
    bool OpenFromHud(engine::ScriptedInput& script);
    /// A serpentine drag over the cover, queued on the script.
    void Rub(engine::ScriptedInput& script, engine::Random& random);
    void Tap(engine::ScriptedInput& script, const std::string& path);
    bool Thinking();

    std::uint64_t nextFrame_ = 0;
    float lastVisit_ = -1.0f;  ///< game seconds; < 0 before play started
    float visitStart_ = -1.0f;
    int offersTaken_ = 0;     ///< video offers accepted in this visit
    int offersAnswered_ = 0;  ///< video offers answered, taken or not, in this visit
};
