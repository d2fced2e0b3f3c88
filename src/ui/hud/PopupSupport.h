#pragma once

#include <functional>
#include <string>

#include "engine/text/BigInteger.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

class ADManager;

/// Small pieces every reward pop-up shares.
namespace popup {

/// The UI button sound every handler plays first.
void ButtonSound();
/// Whether the server switch nt_switch contains `c` ("0" pay on the tap, "1" pay after the
/// video and show the secondary button after 3 s); false without a configuration.
bool NtSwitchHas(char c);
/// The text / image component of the descendant at `path` (null, logged, when missing).
engine::Text* TextAt(engine::GameObject* root, const char* path);
engine::Image* ImageAt(engine::GameObject* root, const char* path);
/// The endless, paused pulse of a button: scale 1.2 over 0.3 s and back (yoyo).
engine::TweenPtr MakePulse(engine::GameObject* button);
/// Pulse from scale 1, playing.
void PlayPulse(const engine::TweenPtr& pulse, engine::GameObject* button);
/// Plays a rewarded video for `index` through the ad manager (a log line when advertising is
/// off: the action does not run, as with a video that was not watched).
void PlayVideo(std::function<void()> onReward, const std::string& index);
/// Counts a declined offer for the interstitial schedule.
void Decline();

/// Coins fly from `from` to the HUD's coin counter through the reward effects overlay (six
/// icons) and are paid when the last arrives (`source` names the payer in the run's report).
void FlyCoins(engine::GameObject* from, const engine::BigInteger& coins, const std::string& source);
/// Dollars fly from `from` to the HUD's money counter and are paid on arrival.
void FlyMoney(engine::GameObject* from, float money, const std::string& source);

}  // namespace popup
