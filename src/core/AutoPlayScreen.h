#pragma once

#include <string>

namespace engine {
class GameObject;
class ScriptedInput;
}  // namespace engine
class BaseUIForms;

/// What the built-in player's hands (AutoPlayer, MiniGamePlayer, PrizePlayer) read off the
/// screen before they tap, so that a player never taps what a player could not see.
namespace autoplay {

/// The object at `path` when it is shown, else null.
engine::GameObject* VisibleAt(const std::string& path);

/// The pop-up `name` when it is shown and on top of the pop-ups (one under it waits: taps
/// would land on the one above), else null.
BaseUIForms* TopPopUp(const char* name);

/// Whether a visit opened from the HUD is due: play is on outside fever and reward levels,
/// `everySeconds` of game time have passed since `lastVisit` (set to now on the first call,
/// so the first visit also waits), the finger is free and no pop-up is up.
bool HudVisitDue(float& lastVisit, float everySeconds, const engine::ScriptedInput& script);

}  // namespace autoplay
