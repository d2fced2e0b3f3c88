/*
 * Queues connections and starts threads as they are needed; each thread takes the oldest waiting
 * connection, serves it and comes back for more.
 */
#include "ConnectionThreads.h"

#include <spdlog/spdlog.h>

#include <system_error>

void ConnectionThreads::enqueue(std::function<void()> fn) {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(fn));
    // idle_ still counts a thread that was woken but has not run yet. With one idle thread, a
    // second connection queued before it wakes gives 1 >= 2, which is false, so below the limit a
    // new thread starts.
    if (idle_ >= waiting_.size() || threads_.size() >= most_) {
        wake_.notify_one();
        return;
    }
    try {
        threads_.emplace_back([this] { work(); });
    } catch (const std::system_error& e) {
        // Out of threads: the connection waits for one of the running threads.
        spdlog::warn("cannot start a connection thread ({}); {} connections wait", e.what(),
                     waiting_.size());
        wake_.notify_one();
    }
}

void ConnectionThreads::shutdown() {
    std::vector<std::thread> threads;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_ = true;
        // Emptied under the lock but joined outside it, as the workers need the mutex to finish; a
        // second call finds nothing to join.
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (auto& thread : threads) thread.join();
}

void ConnectionThreads::work() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++idle_;
            wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
            --idle_;
            if (waiting_.empty()) return;  // stopping, and nothing left to serve
            fn = std::move(waiting_.front());
            waiting_.pop_front();
        }
        fn();
    }
}
