// Cost of one preference write (and one read) on a store in a temp folder, and of the sync that
// bounds what a power cut can take.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

/// A store in a fresh temp folder, removed afterwards.
struct TempStore {
    explicit TempStore(
        engine::PrefsStore::Durability durability = engine::PrefsStore::Durability::CrashSafe) {
        std::string pattern = (fs::temp_directory_path() / "tumble-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        store = engine::PrefsStore::Open(dir / "prefs.db", durability);
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<engine::PrefsStore> store;
};

/// Argument 0: power-safe (a sync per set); 1: crash-safe (the game's store: survives a killed
/// process, synced every 2 s while sets are pending, as the game's frame loop does here).
void BM_SetInt(benchmark::State& state) {
    TempStore temp(state.range(0) == 0 ? engine::PrefsStore::Durability::PowerSafe
                                       : engine::PrefsStore::Durability::CrashSafe);
    if (temp.store->InMemory()) state.SkipWithError("store fell back to memory");
    std::int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store->SetInt("LocalCoinValue", ++value));
        temp.store->SyncIfDue();
    }
}
BENCHMARK(BM_SetInt)
    ->ArgName("crash_safe")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// A full sync after a typical burst of sets (one shot's worth: a handful of keys).
void BM_SyncAfterSets(benchmark::State& state) {
    TempStore temp;
    std::int32_t value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 8; ++i) temp.store->SetInt("Key" + std::to_string(i), ++value);
        state.ResumeTiming();
        benchmark::DoNotOptimize(temp.store->Sync());
    }
}
BENCHMARK(BM_SyncAfterSets)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    temp.store->SetInt("LocalCoinValue", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store->GetInt("LocalCoinValue"));
    }
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
