/*
 * Spreads the players of a run over a pool of threads and reports on stderr how far they are.
 * Workers claim the next index from a shared atomic counter and write only to the result and
 * failure slots of that index, so the two vectors need no lock. The calling thread plays nothing:
 * it polls the counters, prints progress, watches for a stop signal and then joins the pool.
 * Failures are read only after the join, and become an exception in place of the results.
 */
#include "SimRun.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/host/StopSignal.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The progress line: a bar, players done, simulated hours and the time left.
void DrawProgress(const std::string& label, int done, int total, long long frames,
                  long long totalFrames, Clock::time_point started) {
    constexpr int kWidth = 30;
    const double share =
        totalFrames > 0 ? static_cast<double>(frames) / static_cast<double>(totalFrames) : 1.0;
    const int filled = std::clamp(static_cast<int>(share * kWidth), 0, kWidth);
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::string left = "--:--";
    // The estimate assumes the rest runs at the speed so far: 60 s for a share of 0.25 gives 60 /
    // 0.25 - 60 = 180 s, shown as 3:00. Close to a share of 0 the division would swing wildly or
    // have no answer.
    if (share > 0.01) {
        const long long s = std::llround(elapsed / share - elapsed);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
        left = buf;
    }
    std::fprintf(stderr, "\r%s [%s%s] %d/%d players, %.1f of %.1f h simulated, %s left  ",
                 label.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(), done, total,
                 static_cast<double>(frames) / 216000.0,
                 static_cast<double>(totalFrames) / 216000.0, left.c_str());
    std::fflush(stderr);
}

}  // namespace

std::vector<PlayerResult> RunPlayers(const SimWorld& world, const std::vector<PlayerSpec>& players,
                                     int jobs, const std::string& label) {
    std::vector<PlayerResult> results(players.size());
    std::vector<std::exception_ptr> failures(players.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<long long> frames{0};
    std::atomic<bool> stop{false};
    // Expected frames at 60 per second, so 3600 per minute: 100 players for 7 days of 20 minutes
    // give 50,400,000, which is 233.3 h at 216000 frames an hour.
    const long long totalFrames = static_cast<long long>(players.size()) * world.days *
                                  std::llround(world.minutesPerDay * 3600.0);
    auto work = [&] {
        // fetch_add hands each index to one worker. The claim comes before the stop check, so an
        // index claimed after a stop is dropped; the run throws in that case anyway.
        for (std::size_t i; (i = next.fetch_add(1)) < players.size() && !stop.load();) {
            try {
                results[i] = PlayPlayer(world, players[i], frames, stop);
            } catch (...) {
                // An exception leaving a thread would terminate the process, so it is parked here;
                // setting stop then makes the other players return early.
                failures[i] = std::current_exception();
                stop = true;
            }
            ++done;
        }
    };
    const int threads = std::max(1, std::min<int>(jobs, static_cast<int>(players.size())));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);

    // A bar on a terminal; a line every 5 s in a batch job's log.
    const bool bar = isatty(STDERR_FILENO) == 1;
    const auto started = Clock::now();
    auto lastLine = started;
    while (done.load() < static_cast<int>(players.size()) && !stop.load()) {
        if (engine::StopSignal::Requested()) stop = true;
        if (bar) {
            DrawProgress(label, done.load(), static_cast<int>(players.size()), frames.load(),
                         totalFrames, started);
        } else if (Clock::now() - lastLine >= std::chrono::seconds(5)) {
            lastLine = Clock::now();
            std::fprintf(stderr, "tumble-sim: %s %d/%zu players done, %.1f of %.1f h simulated\n",
                         label.c_str(), done.load(), players.size(),
                         static_cast<double>(frames.load()) / 216000.0,
                         static_cast<double>(totalFrames) / 216000.0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    for (std::thread& t : pool) t.join();
    if (bar) {
        DrawProgress(label, done.load(), static_cast<int>(players.size()), frames.load(),
                     totalFrames, started);
        std::fputc('\n', stderr);
    }
    // If several players failed, the first in list order is reported. This comes before the stop
    // test because a failure sets stop too, and the plain message there would hide its cause.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!failures[i]) continue;
        try {
            std::rethrow_exception(failures[i]);
        } catch (const std::exception& e) {
            throw std::runtime_error("player " + std::to_string(players[i].index) +
                                     " failed: " + e.what());
        }
    }
    if (stop.load()) throw std::runtime_error("stopped before every player was done");
    return results;
}
