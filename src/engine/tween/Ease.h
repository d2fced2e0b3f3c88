#pragma once

namespace engine {

/// Easing curves the game uses. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InBack,
    OutBack
};

/// Maps linear progress t in [0, 1] through the curve (InBack/OutBack overshoot).
float Evaluate(Ease ease, float t);

}  // namespace engine
