/*
 * Turns elapsed seconds into eased progress and tracks when a tween ends. Advance is the per-frame
 * entry: it checks the target, calls Goto and completes the tween at its full duration. Goto by
 * itself applies values without completing, which lets Kill and sequences jump to a chosen time.
 */
#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

void Tween::Restart() {
    elapsed_ = 0.0f;
    completed_ = false;
    killed_ = false;
    playing_ = true;
    OnRestart();
    // begun_ stays set, so a replay uses the start values captured the first time.
    if (begun_) Apply(0.0f);
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        Goto(FullDuration());
        if (!completed_) Complete();
    }
    killed_ = true;
}

void Tween::Complete() {
    completed_ = true;
    if (onComplete_) {
        auto fn = onComplete_;  // the callback may replace or kill this tween
        fn();
    }
}

bool Tween::Advance(float dt) {
    if (!IsActive()) return false;
    if (!TargetAlive()) {
        killed_ = true;
        return false;
    }
    if (!playing_) return true;
    Goto(elapsed_ + dt);
    // The flags are read again because onUpdate_ may have killed the tween during Goto.
    if (loops_ >= 0 && elapsed_ >= FullDuration() && !completed_ && !killed_) Complete();
    return IsActive();
}

void Tween::Goto(float time) {
    elapsed_ = time < 0.0f ? 0.0f : time;
    float t = elapsed_ - delay_;
    if (t < 0.0f) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    float progress;
    if (duration_ <= 0.0f) {
        progress = 1.0f;
        if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) progress = 0.0f;
    } else {
        const float loopsDone = std::floor(t / duration_);
        const bool finished = loops_ >= 0 && loopsDone >= static_cast<float>(loops_);
        float loopIndex = finished ? static_cast<float>(loops_ - 1) : loopsDone;
        progress = finished ? 1.0f : (t - loopsDone * duration_) / duration_;
        // With duration 2, 3 loops and Yoyo, t = 2.5 is loop 1 at 0.25, which is mirrored to 0.75.
        // At t = 6 the last loop has index 2, so progress stays 1.
        if (loopType_ == LoopType::Yoyo && static_cast<long>(loopIndex) % 2 == 1)
            progress = 1.0f - progress;
    }
    Apply(Evaluate(ease_, progress));
    if (onUpdate_) onUpdate_();
}

}  // namespace engine
