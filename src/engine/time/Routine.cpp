/*
 * Keeps suspended coroutines and resumes each one when its wait is over. An awaitable writes the
 * kind of wait into the promise, Resume then has Arm stamp it with the current clock, and a later
 * Tick asks Due whether to continue. SetClock has to bring a new frame number before Tick, since
 * every kind of wait needs a later frame than the one it was armed in. Stopping a routine marks
 * its entry, and Compact destroys the coroutine frame when no routine is running.
 */
#include "engine/time/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace engine {

// After this returns, the coroutine goes to its final suspend point, so Resume sees it as done and
// the other routines keep running.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine ended by exception: {}", e.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame it is meant to keep.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    // Clears what the previous wait left behind, such as an old predicate or wake time.
    w = {};
    w.kind = RoutineWait::Kind::Seconds;
    w.duration = seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::RealSeconds;
    w.duration = seconds;
}

void WaitForFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Frame;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Until;
    w.predicate = predicate;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    for (auto& e : incoming_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::SetClock(double gameTime, double realTime, std::uint64_t frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
}

void RoutineScheduler::Arm(RoutineWait& w) const {
    w.frame = frame_;
    if (w.kind == RoutineWait::Kind::Seconds) w.until = gameTime_ + w.duration;
    if (w.kind == RoutineWait::Kind::RealSeconds) w.until = realTime_ + w.duration;
}

bool RoutineScheduler::Due(const RoutineWait& w) const {
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return frame_ > w.frame;
        case RoutineWait::Kind::Seconds:
            // A wait of 0.5 armed at game time 2.0 in frame 10 has until = 2.5 and wakes in frame
            // 11 or later, once the clock reaches 2.49999. The tolerance absorbs rounding, and the
            // frame check makes even a zero wait last one frame.
            return frame_ > w.frame && gameTime_ + 1e-5 >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return frame_ > w.frame && realTime_ + 1e-5 >= w.until;
        case RoutineWait::Kind::Until:
            // An empty predicate counts as met, so the routine continues on the next frame.
            return frame_ > w.frame && (!w.predicate || w.predicate());
    }
    return true;
}

bool RoutineScheduler::Resume(Entry& e) {
    ++resuming_;
    e.handle.resume();
    --resuming_;
    if (e.handle.done()) return false;
    // Arming follows the resume because the routine sets its next wait while it runs.
    Arm(e.handle.promise().wait);
    return true;
}

void RoutineScheduler::Start(const void* owner, std::weak_ptr<char> life, std::string name,
                             Routine r) {
    Routine::Handle h = r.release();
    if (!h) return;
    Entry e{owner, std::move(life), std::move(name), h};
    // A routine that returns before its first wait is destroyed here and enters neither list.
    if (!Resume(e)) {
        h.destroy();
        return;
    }
    // While ticking, new entries wait in a side list so the main list stays stable.
    (ticking_ ? incoming_ : entries_).push_back(std::move(e));
}

void RoutineScheduler::Stop(const void* owner, const std::string& name) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.owner == owner && e.name == name) e.cancelled = true;
    // A routine may stop itself, so its frame must not be destroyed while it is still executing; a
    // later compaction does it.
    if (!ticking_ && resuming_ == 0) Compact();
}

void RoutineScheduler::StopAll(const void* owner) {
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (e.owner == owner) e.cancelled = true;
    if (!ticking_ && resuming_ == 0) Compact();
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || !e.handle) continue;
        if (e.life.expired()) {
            e.cancelled = true;
            continue;
        }
        if (!Due(e.handle.promise().wait)) continue;
        if (!Resume(e)) e.cancelled = true;
    }
    ticking_ = false;
    if (resuming_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    auto finished = [](Entry& e) {
        if (e.cancelled || e.life.expired()) {
            if (e.handle) e.handle.destroy();
            return true;
        }
        return false;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
    // Entries started during a tick join here and are first checked in the next one. One that is
    // already cancelled is skipped there and destroyed by the next compaction.
    for (auto& e : incoming_) entries_.push_back(std::move(e));
    incoming_.clear();
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (!e.cancelled && !e.life.expired()) ++n;
    return n;
}

std::size_t RoutineScheduler::Count(const void* owner, const std::string& name) const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &incoming_})
        for (auto& e : *list)
            if (!e.cancelled && !e.life.expired() && e.owner == owner && e.name == name) ++n;
    return n;
}

}  // namespace engine
