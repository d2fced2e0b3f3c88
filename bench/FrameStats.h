#pragma once
// Per-frame figures shared by the frame benchmarks: each frame's wall time against the Bullet
// step inside that same frame, and heap allocations (Bullet's counted through its allocator
// hook as well as ours through operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

struct FrameStats {
    std::vector<double> frame, step;  ///< microseconds, per frame
    long long allocations = 0;        ///< every heap allocation, Bullet's included
    long long bulletRequests = 0;     ///< blocks Bullet asked its hook for
    long long bulletHeap = 0;         ///< of which came from the system heap

    static double Percentile(std::vector<double> v, double q) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    }

    /// Runs one frame of exactly one fixed step and records it.
    void Frame(engine::Scene& scene, const engine::PhysicsWorld& physics) {
        const long long a0 = g_allocations.load();
        const engine::BulletMemory::Stats b0 = engine::BulletMemory::stats();
        const auto t0 = std::chrono::steady_clock::now();
        scene.Tick(0.02f);
        const auto t1 = std::chrono::steady_clock::now();
        const engine::BulletMemory::Stats b1 = engine::BulletMemory::stats();
        allocations += g_allocations.load() - a0;
        bulletRequests += b1.requests - b0.requests;
        bulletHeap += b1.systemAllocations - b0.systemAllocations;
        frame.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        step.push_back(physics.lastBulletStepMicros());
    }

    struct Summary {
        double ratioMed, ratioP99, frameMed, frameP99, stepMed, stepP99, gameMed, allocs,
            bulletAllocs;
    };
    Summary Summarise() const {
        std::vector<double> ratio(frame.size()), game(frame.size());
        for (std::size_t i = 0; i < frame.size(); ++i) {
            ratio[i] = step[i] > 0.0 ? frame[i] / step[i] : 0.0;
            game[i] = frame[i] - step[i];
        }
        const double n = frame.empty() ? 1.0 : static_cast<double>(frame.size());
        return {Percentile(ratio, 0.5),
                Percentile(ratio, 0.99),
                Percentile(frame, 0.5),
                Percentile(frame, 0.99),
                Percentile(step, 0.5),
                Percentile(step, 0.99),
                Percentile(game, 0.5),
                static_cast<double>(allocations) / n,
                static_cast<double>(bulletHeap) / n};
    }

    /// Puts the figures on the benchmark's line.
    void Report(benchmark::State& state) const {
        const Summary s = Summarise();
        const double n = frame.empty() ? 1.0 : static_cast<double>(frame.size());
        state.counters["ratio_med"] = s.ratioMed;  // each frame against its own step
        state.counters["ratio_p99"] = s.ratioP99;
        state.counters["frame_med_us"] = s.frameMed;
        state.counters["frame_p99_us"] = s.frameP99;
        state.counters["step_med_us"] = s.stepMed;
        state.counters["step_p99_us"] = s.stepP99;
        state.counters["game_med_us"] = s.gameMed;  // the frame's own cost beside the step
        state.counters["allocs_per_frame"] = s.allocs;
        state.counters["bullet_heap_per_frame"] = s.bulletAllocs;
        state.counters["bullet_blocks_per_frame"] = static_cast<double>(bulletRequests) / n;
    }
};
