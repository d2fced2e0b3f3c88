/*
 * Turns the reward table into what the wheel shows and draws from, and turns a drawn index back
 * into a prize. Fill picks a list by the money balance and rebuilds three parallel parts, where
 * index i means the same prize in the entries, the weights and the sectors. A caller tests the
 * weights with Drawable, draws an index from them and passes it to Result, which reads the entries
 * again, so the wheel must not be refilled between the draw and Result.
 */
#include "minigames/TurnTableFill.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace {

/// The first list of `map` whose key is at least `money`, or null.
const nlohmann::ordered_json* ByMoney(const nlohmann::ordered_json& map, float money) {
    if (!map.is_object()) {
        spdlog::error("TurnTableFill: slot_reward_list is not a map");
        return nullptr;
    }
    // The first key that fits wins, so the keys must ascend in the document. With keys 10, 50 and
    // 100, a balance of 30 or 50 takes the list of 50, and 150 finds none.
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::optional<float> key = engine::TryParseFloat(it.key());
        if (!key) {
            spdlog::error("TurnTableFill: slot_reward_list key \"{}\" is not a number", it.key());
            continue;
        }
        if (*key >= money) return &it.value();
    }
    return nullptr;
}

std::string Field(const TurnTableFill::Entry& entry, const char* name) {
    const auto it = entry.find(name);
    return it == entry.end() ? std::string() : it->second;
}

}  // namespace

void TurnTableFill::Fill(Wheel& wheel, const Json& slot_reward_list, float money,
                         float dollarPara) {
    if (const Json* list = ByMoney(slot_reward_list, money)) {
        // Cleared once a list is found, so a balance above the last threshold keeps the earlier
        // entries. A list that is not an array leaves the wheel empty.
        wheel.entries.clear();
        if (list->is_array()) {
            for (const Json& item : *list) {
                Entry entry;
                if (item.is_object()) {
                    for (auto it = item.begin(); it != item.end(); ++it) {
                        // Text values alone are kept: a num or weight written as a bare JSON
                        // number is dropped and reads as absent.
                        if (it->is_string()) entry[it.key()] = it->get<std::string>();
                    }
                }
                // An item that is not an object still adds an empty entry, so the items after it
                // keep their sector numbers.
                wheel.entries.push_back(std::move(entry));
            }
        }
        if (wheel.entries.size() > static_cast<std::size_t>(kSectors)) {
            spdlog::error("TurnTableFill: {} slot entries for {} sectors; the rest are ignored",
                          wheel.entries.size(), kSectors);
            wheel.entries.resize(kSectors);
        }
    }
    // Rebuilt from the untouched entries on each call, so dollarPara does not pile up when the
    // same entries are kept through several fills.
    wheel.weights.clear();
    wheel.sectors.assign(kSectors, TurnTableSector{});
    for (std::size_t i = 0; i < wheel.entries.size(); ++i) {
        const Entry& entry = wheel.entries[i];
        const std::string type = Field(entry, "type");
        const std::string num = Field(entry, "num");
        float weight = engine::TryParseFloat(Field(entry, "weight")).value_or(0.0f);
        TurnTableSector& sector = wheel.sectors[i];
        if (type == "gold") {
            sector = {TurnTablePrize::Gold, num};
        } else if (type == "ball") {
            sector = {TurnTablePrize::Ball, num};
        } else if (type == "dollar") {
            // The label stays in hundredths: num "250" reads 250 on the wheel, while Result gives
            // 2.5.
            const std::optional<float> hundredths = engine::TryParseFloat(num);
            sector = {TurnTablePrize::Dollar,
                      hundredths ? engine::FormatGeneral(*hundredths) : num};
            weight *= dollarPara;
        } else {
            spdlog::error("TurnTableFill: slot entry {} has the unknown type \"{}\"", i, type);
            weight = 0.0f;
        }
        wheel.weights.push_back(weight);
    }
}

bool TurnTableFill::Drawable(const std::vector<float>& weights) {
    for (float w : weights) {
        // NaN fails the first comparison, but infinity passes it and needs the second test.
        if (w > 0.0f && std::isfinite(w)) return true;
    }
    return false;
}

bool TurnTableFill::Result(const Wheel& wheel, int index, std::string& type, std::string& amount) {
    if (index < 0 || static_cast<std::size_t>(index) >= wheel.entries.size()) return false;
    const Entry& entry = wheel.entries[static_cast<std::size_t>(index)];
    type = Field(entry, "type");
    amount = Field(entry, "num");
    if (type == "dollar") {
        const std::optional<float> hundredths = engine::TryParseFloat(amount);
        amount = engine::FormatGeneral(hundredths.value_or(0.0f) / 100.0f);
    }
    return true;
}

float TurnTableFill::SpinAngle(int rotNum, int cycles, int equalCount, int rotateDir) {
    if (equalCount <= 0) return 0.0f;
    // The same sum as in TurnTable::StartTurnTable, so the two must change together. Sector 3 of 8
    // with 10 turns gives 135 + 3600 = 3735, or -3465 when rotateDir is -1.
    const float step = 360.0f / static_cast<float>(equalCount) * static_cast<float>(rotNum) *
                       static_cast<float>(rotateDir);
    const float total = step + static_cast<float>(cycles) * 360.0f;
    return total * static_cast<float>(rotateDir);
}
