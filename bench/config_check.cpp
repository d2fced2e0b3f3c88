// Parsing and checking the shipped configuration document, as the game does once per start:
// the response text parsed as ordered JSON, the whole document checked, the records filled.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "server/ConfigChecker.h"
#include "server/ServerData.h"

namespace {

std::string DefaultDocument() {
    std::ifstream in(std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_ParseAndCheckDefaultConfig(benchmark::State& state) {
    const std::string text = DefaultDocument();
    std::size_t problems = 0;
    for (auto _ : state) {
        auto doc = nlohmann::ordered_json::parse(text);
        problems += ConfigChecker::Check(doc).size();
        ServerData data = ServerData::FromJson(doc);
        auto init = data.ParseInit();
        benchmark::DoNotOptimize(init);
    }
    state.counters["problems"] = static_cast<double>(problems);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndCheckDefaultConfig)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
