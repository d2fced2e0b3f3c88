// tumble-server while clients misbehave: with 1000 idle connections and 100 that send their
// headers a byte at a time held open on loopback, how long a normal configuration request on
// a fresh connection takes. The server runs as a child process of this benchmark on a fresh
// SQLite file. Counters: p50_ms and max_ms over the iterations (goal: max under 100 ms).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/RawConnection.h"
#include "support/ServerProcess.h"

namespace {

using testsupport::RawConnection;
using Clock = std::chrono::steady_clock;

constexpr int kIdle = 1000;
constexpr int kSlow = 100;

void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void BM_RequestWhileConnectionsAreHeld(benchmark::State& state) {
    RaiseOpenFileLimit();
    TempFolder folder;
    std::string error;
    auto server = ServerProcess::Start({"--db", folder.File("server.db"), "--config",
                                        TUMBLE_SOURCE_DIR "/assets/config/default.json"},
                                       error);
    if (!server) throw std::runtime_error(error);
    std::vector<RawConnection> idle;
    std::vector<RawConnection> slow;
    for (int i = 0; i < kIdle; ++i) idle.emplace_back(server->Port());
    for (int i = 0; i < kSlow; ++i) {
        slow.emplace_back(server->Port());
        slow.back().Send("GET /api/client/config HTTP/1.1\r\nHost: bench\r\n");
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (auto& c : slow) c.Send("X");
        }
    });

    std::vector<double> millis;
    for (auto _ : state) {
        httplib::Client client("127.0.0.1", server->Port());
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        const auto start = Clock::now();
        const auto res = client.Get("/api/client/config");
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!res || res->status != 200) state.SkipWithError("no answer");
    }
    done = true;
    trickle.join();
    int open = 0;
    for (const auto& c : idle) open += c.IsOpen() ? 1 : 0;
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["p50_ms"] = millis[millis.size() / 2];
        state.counters["max_ms"] = millis.back();
    }
    state.counters["idle_open"] = open;
}
BENCHMARK(BM_RequestWhileConnectionsAreHeld)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
