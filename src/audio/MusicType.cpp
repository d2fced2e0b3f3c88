/*
 * Turns sound values into clip names by using the value as an index into a table.
 */
#include "audio/MusicType.h"

#include <array>

namespace MusicType {
namespace {

template <std::size_t N, class E>
std::string Lookup(const std::array<const char*, N>& names, E value) {
    // A negative value becomes a huge index here and so fails the bound check like other values
    // out of range.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : "";
}

constexpr std::array<const char*, 4> kUIMusic = {"None", "UIButton", "UITurnTableStart",
                                                 "UITurnTableEnd"};
// The order must follow the enumeration: GetCoin is 8 and so is its index.
constexpr std::array<const char*, 12> kSceneMusic = {
    "None",     "ObHit",       "ObSplintering", "ObSplinteringOther",
    "OpenFire", "ObExplosion", "ObReward",      "Fever",
    "GetCoin",  "OpenBox",     "Reward",        "Skill"};

}  // namespace

std::string Name(UIMusic value) {
    return Lookup(kUIMusic, value);
}

std::string Name(SceneMusic value) {
    return Lookup(kSceneMusic, value);
}

}  // namespace MusicType
