#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween;
/// Tweens are shared: the tween system keeps a running tween alive, callers may keep one to
/// pause, restart or kill it later.
using TweenPtr = std::shared_ptr<Tween>;

/// A change of some value over a duration with an ease, loops, a delay and callbacks.
/// A tween bound to a target (an object's life token) dies with its target.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    explicit Tween(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    /// `count` loops in all; -1 loops forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart) {
        loops_ = count == 0 ? 1 : count;
        loopType_ = type;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    /// Runs on unscaled (real) time instead of game time.
    Tween& SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    Tween& OnUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    Tween& SetTarget(std::weak_ptr<char> life) {
        target_ = std::move(life);
        hasTarget_ = true;
        return *this;
    }

    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    /// Back to the start values and plays again from the beginning (the delay included).
    void Restart();
    /// Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);

    bool IsActive() const { return !killed_ && !completed_; }
    bool IsPlaying() const { return IsActive() && playing_; }
    bool unscaled() const { return unscaled_; }
    float duration() const { return duration_; }
    /// Length with every loop and the delay; infinite loops count once.
    float FullDuration() const {
        return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
    }
    bool TargetAlive() const { return !hasTarget_ || !target_.expired(); }
    /// True if bound to the object behind `life`.
    bool SameTarget(const std::weak_ptr<char>& life) const {
        return hasTarget_ && !target_.owner_before(life) && !life.owner_before(target_);
    }

    /// Advances by dt seconds; returns false once the tween is finished or killed.
    bool Advance(float dt);
    /// Moves to `time` seconds from its start (delay included), applying values; sequences
    /// drive their children this way.
    void Goto(float time);

  protected:
    /// Captures the start values; called when the tween first leaves its delay.
    virtual void Begin() {}
    /// Applies the value at eased progress `e` (0 start, 1 end; may overshoot).
    virtual void Apply(float e) = 0;
    /// Lets a sequence reset its own state on restart.
    virtual void OnRestart() {}
    /// Sequences grow as items are added.
    void setDuration(float d) { duration_ = d < 0.0f ? 0.0f : d; }

  private:
    void Complete();

    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool playing_ = true;
    bool begun_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool hasTarget_ = false;
    float elapsed_ = 0.0f;
    std::weak_ptr<char> target_;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
};

/// A tween of any value through a getter and a setter, interpolated linearly.
template <class T>
class ValueTween : public Tween {
  public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T end, float duration)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  protected:
    void Begin() override { start_ = get_(); }
    void Apply(float e) override { set_(start_ + (end_ - start_) * e); }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T start_{};
    T end_;
};

/// A tween that calls `apply(e)` with the eased progress, for effects with their own shape
/// (jumps, punches, shakes). `begin` captures start values.
class FunctionTween : public Tween {
  public:
    FunctionTween(float duration, std::function<void()> begin, std::function<void(float)> apply)
        : Tween(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

  protected:
    void Begin() override {
        if (begin_) begin_();
    }
    void Apply(float e) override { apply_(e); }

  private:
    std::function<void()> begin_;
    std::function<void(float)> apply_;
};

}  // namespace engine
