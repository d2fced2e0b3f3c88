/*
 * Reads the redeem prices from the server configuration and compares them with the player's coins
 * and money. The labels, the shortfall check and the shortfall text take their prices from the
 * same configuration members, so they agree as long as the configuration stays the same. Coins are
 * handled as big integers and money as a floating-point number. Nothing is cached, so each call
 * sees the current balance.
 */
#include "minigames/RedeemRules.h"

#include <spdlog/spdlog.h>

#include "data/DataMgr.h"
#include "engine/text/BigInteger.h"
#include "engine/text/NumberFormat.h"
#include "server/CalcMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"

namespace {

/// The shortfall text starts far right of the pop-up's icon.
const std::string kIndent(29, ' ');

const Init& Config() {
    return NetInfoMgr::GetInstance()->InitData;
}

// Absent text and text that is not an integer both give an empty result, so callers have one case
// to check.
std::optional<engine::BigInteger> GoldPrice() {
    const auto& text = Config().gold_price;
    auto price = text ? engine::BigInteger::TryParse(*text) : std::nullopt;
    if (!price) spdlog::error("RedeemRules: gold_price missing or not an integer");
    return price;
}

// Missing text is logged under the member's name and shown as an empty label.
std::string AsWritten(const std::optional<std::string>& text, const char* member) {
    if (!text) spdlog::error("RedeemRules: {} missing", member);
    return text.value_or("");
}

}  // namespace

std::string RedeemRules::AmazonValueText() {
    const auto price = GoldPrice();
    // Without a readable price the coin part stays empty and the label starts with the equals
    // sign.
    const std::string coins = price ? CalcMgr::CoinShowConvert(price->ToString()) : "";
    return coins + "=" + AsWritten(Config().gold_goods, "gold_goods");
}

std::string RedeemRules::Amazon2ValueText() {
    return AsWritten(Config().dollar_price, "dollar_price");
}

std::string RedeemRules::PayPalValueText() {
    return AsWritten(Config().dollar_goods, "dollar_goods");
}

std::optional<RedeemOption> RedeemRules::ShortfallFor(RedeemOption option) {
    const DataMgr* profile = DataMgr::GetInstance();
    switch (option) {
        case RedeemOption::Amazon: {
            const auto price = GoldPrice();
            if (price && profile->GetCoinValue() <= *price) return option;
            return std::nullopt;
        }
        case RedeemOption::Amazon2: {
            const auto price = ConfigRead::Float(Config().dollar_price, "dollar_price");
            // Strictly less: with a price of 10, a balance of 9.99 opens the pop-up and a balance
            // of 10 does not.
            if (price && profile->GetMoneyValue() < *price) return option;
            return std::nullopt;
        }
        case RedeemOption::PayPal: {
            const auto goods = ConfigRead::Float(Config().dollar_goods, "dollar_goods");
            if (goods && profile->GetMoneyValue() < *goods) return option;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Works out the amount without testing that the balance is short, so call it for a type that
// ShortfallFor has just returned.
std::optional<std::string> RedeemRules::ShortfallText(int type) {
    const DataMgr* profile = DataMgr::GetInstance();
    switch (type) {
        case 0: {
            const auto price = GoldPrice();
            if (!price) return std::nullopt;
            // A price of 1000 with 400 coins leaves 600; coins equal to the price leave 0.
            const engine::BigInteger missing = *price - profile->GetCoinValue();
            return kIndent + CalcMgr::CoinShowConvert(missing.ToString()) +
                   " more to redeem a gift.";
        }
        case 1:
        case 2: {
            // Types 1 and 2 differ only in the configuration member and the closing sentence.
            const auto target = type == 1
                                    ? ConfigRead::Float(Config().dollar_price, "dollar_price")
                                    : ConfigRead::Float(Config().dollar_goods, "dollar_goods");
            if (!target) return std::nullopt;
            // A target of 100 with 87.5 in money gives "12.50".
            const std::string missing = engine::FormatFixed(*target - profile->GetMoneyValue(), 2);
            return kIndent + missing +
                   (type == 1 ? " more to redeem a gift." : " more to cash out.");
        }
        default:
            return std::nullopt;
    }
}
