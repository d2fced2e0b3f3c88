#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Transform;

/// How a rotation tween travels: the shortest way, or the full Euler angle the long way
/// (360 turns once).
enum class RotateMode { Fast, FastBeyond360 };

/// Starts a tween of any value bound to a target's life token (see Object::lifeToken).
template <class T>
TweenPtr DOTo(std::weak_ptr<char> target, std::function<T()> get, std::function<void(const T&)> set,
              T end, float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    t->SetTarget(std::move(target));
    return TweenSystem::Get()->Add(t);
}

TweenPtr DOMove(Transform& t, glm::vec3 end, float duration);
TweenPtr DOLocalMove(Transform& t, glm::vec3 end, float duration);
TweenPtr DOMoveY(Transform& t, float end, float duration);
TweenPtr DOLocalMoveX(Transform& t, float end, float duration);
TweenPtr DOLocalMoveY(Transform& t, float end, float duration);
TweenPtr DOScale(Transform& t, glm::vec3 end, float duration);
TweenPtr DOScale(Transform& t, float end, float duration);
TweenPtr DORotate(Transform& t, glm::vec3 endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotate(Transform& t, glm::vec3 endEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
/// Hops to `end` (world) with the given height and number of hops.
TweenPtr DOJump(Transform& t, glm::vec3 end, float jumpPower, int numJumps, float duration);
/// Swings the local position / scale / Euler rotation by `punch` and back, `vibrato` swings,
/// each back-swing `elasticity` (0 to 1) as far as the forward one.
TweenPtr DOPunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
TweenPtr DOPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
TweenPtr DOPunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
/// Shakes the local position / Euler rotation / scale with random offsets of up to
/// `strength`, `vibrato` changes a second, directions varying by up to `randomness`
/// degrees; with fadeOut the strength falls to zero. Ends where it started.
TweenPtr DOShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
TweenPtr DOShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                         float randomness = 90.0f, bool fadeOut = true);
TweenPtr DOShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
/// Kills every tween of the object behind `t`.
void DOKill(Transform& t, bool complete = false);
/// Calls `fn` after `delay` seconds (a tween with no value; dies with `target` if given).
TweenPtr DelayedCall(float delay, std::function<void()> fn, std::weak_ptr<char> target = {});
/// A new, running, empty sequence.
std::shared_ptr<Sequence> NewSequence();

}  // namespace engine
