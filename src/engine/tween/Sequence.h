#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// Tweens and callbacks laid out on one timeline: Append places after the end, Join at the
/// start of the last appended item, Insert at a given time. The sequence plays its children;
/// they leave the tween system when added.
class Sequence : public Tween {
  public:
    Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

    Sequence& Append(TweenPtr t);
    Sequence& Join(TweenPtr t);
    Sequence& Insert(float at, TweenPtr t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

  protected:
    void Apply(float e) override;
    void OnRestart() override;

  private:
    struct Item {
        float start;
        TweenPtr tween;                  // or
        std::function<void()> callback;  // fired once when the timeline passes `start`
        bool fired = false;
    };
    void Grow(float end);

    std::vector<Item> items_;
    float end_ = 0.0f;
    float lastStart_ = 0.0f;
    float lastTime_ = -1.0f;
};

}  // namespace engine
