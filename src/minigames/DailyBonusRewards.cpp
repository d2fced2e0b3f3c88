/*
 * Turns the server's sign-in list into what the panel shows and pays. Entry does the bounds and
 * type checks for both pictures and rewards, and Field reduces a missing or non-text value to an
 * empty string, so callers test for null or empty instead of handling JSON errors.
 */
#include "minigames/DailyBonusRewards.h"

#include <spdlog/spdlog.h>

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "server/NetInfoMgr.h"

namespace {

/// Entry `index` of signin_reward_lits when it is a map; null (logged) otherwise.
const nlohmann::ordered_json* Entry(int index) {
    const auto& list = NetInfoMgr::GetInstance()->InitData.signin_reward_lits;
    // The order matters: the list must exist before its size is read, and a negative index must be
    // rejected before the cast to an unsigned type.
    if (!list || !list->is_array() || index < 0 ||
        static_cast<std::size_t>(index) >= list->size() || !(*list)[index].is_object()) {
        spdlog::error("DailyBonusRewards: signin_reward_lits has no entry {}", index);
        return nullptr;
    }
    return &(*list)[index];
}

std::string Field(const nlohmann::ordered_json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<std::string> DailyBonusRewards::DayPictures(int cells) {
    std::vector<std::string> pictures;
    for (int i = 0; i < cells; ++i) {
        const auto* entry = Entry(i);
        const std::string name = entry ? Field(*entry, "image_name") : std::string();
        // A day without a picture adds an empty string rather than being skipped, so position i
        // still belongs to cell i.
        pictures.push_back(name.empty() ? std::string() : "DailyBonusTexture/" + name);
    }
    return pictures;
}

std::vector<bool> DailyBonusRewards::SignedMarks(int signDayCount, int cells) {
    std::vector<bool> marks;
    for (int i = 0; i < cells; ++i) marks.push_back(i < signDayCount - 1);
    return marks;
}

std::optional<SignInReward> DailyBonusRewards::TodayReward(int signDayCount) {
    const int index = signDayCount - 1;
    const auto* entry = Entry(index);
    if (!entry) return std::nullopt;
    spdlog::info("DailyBonus: reward index {} for sign-in day {}", index, signDayCount);
    const std::string type = Field(*entry, "type");
    const std::string num = Field(*entry, "num");
    if (type == "dollar") {
        // The amount is in hundredths: "250" becomes 250 / 100 = 2.5.
        const auto hundredths = engine::TryParseFloat(num);
        if (!hundredths) {
            spdlog::error("DailyBonusRewards: money amount \"{}\" of day {} is not a number", num,
                          signDayCount);
            return std::nullopt;
        }
        return SignInReward{"0", engine::FormatGeneral(*hundredths / 100.0f)};
    }
    if (type == "gold") return SignInReward{"2", num};
    // A missing type also ends up here, since Field returns an empty string for it.
    return SignInReward{"1", "0"};
}
