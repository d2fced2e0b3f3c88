#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one seedable random source. Integer ranges exclude their upper end; float ranges
/// include both ends. The same seed gives the same sequence on the same build.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x7b1e) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    /// An integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// A float in [min, max], both ends included.
    float Range(float min, float max);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
