#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Image;
class CanvasGroup;
class RectTransform;
}  // namespace engine

/// Tweens the mini-games' forms share, each bound to its target's life.
namespace minigame {

/// Fades the image's alpha to `alpha` over `seconds`.
engine::TweenPtr FadeImage(engine::Image& image, float alpha, float seconds);
/// Fades the group's alpha to `alpha` over `seconds`.
engine::TweenPtr FadeGroup(engine::CanvasGroup& group, float alpha, float seconds);
/// Moves the element's anchored x to `x` over `seconds`.
engine::TweenPtr MoveAnchoredX(engine::RectTransform& rt, float x, float seconds);

}  // namespace minigame
