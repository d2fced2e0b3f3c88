#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The server's task queue: a thread pool that grows to the number of open connections (up to
/// `most` threads), so that a slow or idle client holds only the thread serving its own
/// connection and every new connection finds a free thread at once. Beyond `most` open
/// connections, new ones wait for a thread to come free.
class ConnectionThreads : public httplib::TaskQueue {
  public:
    explicit ConnectionThreads(std::size_t most) : most_(most) {}
    ~ConnectionThreads() override { shutdown(); }
    ConnectionThreads(const ConnectionThreads&) = delete;
    ConnectionThreads& operator=(const ConnectionThreads&) = delete;

    /// Serves one connection: on a free thread, on a new one, or as soon as one frees up.
    void enqueue(std::function<void()> fn) override;
    /// Lets the threads finish the connections they serve and the waiting ones, then joins
    /// them. Idempotent.
    void shutdown() override;

  private:
    void work();

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> waiting_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};
