#include "server/CalcMgr.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/text/BigInteger.h"

namespace {

bool Drawable(float w) {
    return w > 0.0f && std::isfinite(w);
}

/// A uniform double in [0, 1) with 53 random bits, from the integer draws of `random`.
double Uniform01(engine::Random& random) {
    const auto high = static_cast<std::uint64_t>(random.Range(0, 1 << 26));
    const auto low = static_cast<std::uint64_t>(random.Range(0, 1 << 27));
    return static_cast<double>((high << 27) | low) / 9007199254740992.0;  // 2^53
}

}  // namespace

int CalcMgr::RandomByWeightList(const std::vector<float>& weights) {
    // The draw is made over the exact sum of the positive weights (in double), so no weight
    // loses its share to rounding and a draw never falls between slots.
    double total = 0.0;
    int last = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!Drawable(weights[i])) continue;
        total += weights[i];
        last = static_cast<int>(i);
    }
    if (last < 0) return -1;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        spdlog::error("CalcMgr.RandomByWeightList: no scene for the random source");
        return -1;
    }
    const double target = Uniform01(scene->random()) * total;
    double running = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!Drawable(weights[i])) continue;
        running += weights[i];
        if (target < running) return static_cast<int>(i);
    }
    return last;  // target rounded up to the very sum
}

std::string CalcMgr::CoinShowConvert(const std::string& text) {
    const std::size_t length = text.size();
    if (length < 4) return text;
    const std::size_t k = (length - 4) / 3;
    if (k >= 4) return "Too Much";
    const std::optional<engine::BigInteger> value = engine::BigInteger::TryParse(text);
    if (!value) {
        spdlog::error("CalcMgr.CoinShowConvert: \"{}\" is not an integer", text);
        return text;
    }
    static constexpr const char* kSuffix[] = {"K", "M", "B", "T"};
    engine::BigInteger divisor = 1000;
    for (std::size_t i = 0; i < k; ++i) divisor = divisor * 1000;
    const bool negative = *value < 0;
    const engine::BigInteger magnitude = negative ? -*value : *value;
    const engine::BigInteger whole = magnitude / divisor;
    const engine::BigInteger tenth = (magnitude % divisor) / (divisor / 10);
    return (negative ? "-" : "") + whole.ToString() + "." + tenth.ToString() + kSuffix[k];
}
