#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// What a suspended routine waits for; set by the awaitables below.
struct RoutineWait {
    enum class Kind { Frame, Seconds, RealSeconds, Until };
    Kind kind = Kind::Frame;
    double duration = 0.0;  ///< seconds, for the two timed kinds
    double until = 0.0;     ///< the clock value at which it wakes (armed by the scheduler)
    std::uint64_t frame = 0;
    std::function<bool()> predicate;
};

/// A delayed continuation owned by a component: a C++20 coroutine that waits with
/// `co_await WaitForSeconds{s}`, `co_await WaitForFrame{}`, `co_await WaitForSecondsRealtime{s}`
/// or `co_await WaitUntil{pred}`. Started through Component::StartCoroutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_{};
};

/// Waits the given game seconds (scaled time); 0 still waits for the next frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits the given seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits for the next frame.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the predicate holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Runs every routine of the scene. Owners are opaque; a routine ends when its owner's life
/// token expires, when it is stopped, or when it returns.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Sets the clocks that waits are measured against (called at the start of each frame).
    void SetClock(double gameTime, double realTime, std::uint64_t frame);
    /// Starts a routine and runs it at once up to its first wait.
    void Start(const void* owner, std::weak_ptr<char> ownerLife, std::string name, Routine r);
    /// Ends the owner's routines with that name.
    void Stop(const void* owner, const std::string& name);
    /// Ends all of the owner's routines.
    void StopAll(const void* owner);
    /// Resumes every routine whose wait is over.
    void Tick();
    /// Routines alive (for tests and diagnostics).
    std::size_t Count() const;
    std::size_t Count(const void* owner, const std::string& name) const;

  private:
    struct Entry {
        const void* owner;
        std::weak_ptr<char> life;
        std::string name;
        Routine::Handle handle;
        bool cancelled = false;
    };
    void Arm(RoutineWait& w) const;
    bool Due(const RoutineWait& w) const;
    /// Resumes one entry; returns false when it is finished.
    bool Resume(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Entry> incoming_;
    bool ticking_ = false;
    int resuming_ = 0;  ///< nesting depth of resumes; no compaction inside one
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
