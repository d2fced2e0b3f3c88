// Cost of one durable preference write (and one read) on a store in a temp folder.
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
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "tumble-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
        store = engine::PrefsStore::Open(dir / "prefs.db");
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::unique_ptr<engine::PrefsStore> store;
};

void BM_SetInt(benchmark::State& state) {
    TempStore temp;
    if (temp.store->InMemory()) state.SkipWithError("store fell back to memory");
    std::int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store->SetInt("LocalCoinValue", ++value));
    }
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
