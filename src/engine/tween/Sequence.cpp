/*
 * Plays child tweens and callbacks from one timeline. Adding an item records its start and grows
 * the duration. The inherited Goto then calls Apply, which turns progress back into seconds and
 * moves each started child to its own local time.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

void Sequence::Grow(float end) {
    end_ = std::max(end_, end);
    setDuration(end_);
}

Sequence& Sequence::Insert(float at, TweenPtr t) {
    if (!t) return *this;
    // The sequence drives the child from now on; left in the system, it would be advanced twice.
    if (TweenSystem* sys = TweenSystem::Get()) sys->Remove(t);
    lastStart_ = at;
    // The length is read now, so set loops and delay before adding. After a 1 s Append and a 2 s
    // Join, end_ is 2.
    Grow(at + t->FullDuration());
    items_.push_back({at, std::move(t), nullptr});
    return *this;
}

Sequence& Sequence::Append(TweenPtr t) {
    return Insert(end_, std::move(t));
}

Sequence& Sequence::Join(TweenPtr t) {
    return Insert(lastStart_, std::move(t));
}

Sequence& Sequence::AppendInterval(float seconds) {
    Grow(end_ + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(end_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    Grow(at);
    items_.push_back({at, nullptr, std::move(fn)});
    return *this;
}

void Sequence::OnRestart() {
    lastTime_ = -1.0f;
    for (auto& it : items_) it.fired = false;
    // Runs backwards so that, where items change the same value, the earliest one writes its start
    // last.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->Goto(0.0f);
}

void Sequence::Apply(float e) {
    const float time = e * end_;
    if (time < lastTime_) {  // a new loop: rewind callbacks
        for (auto& it : items_) it.fired = false;
    }
    lastTime_ = time;
    for (auto& it : items_) {
        if (it.tween) {
            if (time >= it.start) it.tween->Goto(time - it.start);
        } else if (!it.fired && time >= it.start) {
            it.fired = true;
            if (it.callback) it.callback();
        }
    }
}

}  // namespace engine
