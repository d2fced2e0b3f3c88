/*
 * Holds a shop purchase from the button press to its credit. Buy runs every refusal check before
 * it changes the counter or the coins, then stores the result in pending_; CreditPending later
 * pays it out and empties the slot. There is one slot, which is why Buy settles an older purchase
 * first. Price and window state live in the object, while counters, coins and limits are read
 * afresh from the profile and configuration.
 */
#include "minigames/ExchangeShopOrder.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameMgr.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "minigames/FragmentGrant.h"
#include "server/CalcMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"

namespace {

const Init& Config() {
    return NetInfoMgr::GetInstance()->InitData;
}

/// The lifetime limit of `kind`; 0 (logged by the reader) when the configuration lacks it.
int Limit(ShopExchange kind) {
    const Init& init = Config();
    const auto limit = kind == ShopExchange::Money
                           ? ConfigRead::Int(init.store_dollar_limit, "store_dollar_limit")
                           : ConfigRead::Int(init.store_fragment_limit, "store_fragment_limit");
    // A missing limit counts as 0, so the shop shows no remaining times and Buy refuses that kind.
    return limit.value_or(0);
}

int Made(ShopExchange kind) {
    const DataMgr* profile = DataMgr::GetInstance();
    return kind == ShopExchange::Money ? profile->GetClickExchangeMoneyCount()
                                       : profile->GetClickExchangeFragmentCount();
}

void Tip(const char* text) {
    GameMgr::GetInstance()->ShowTip(text);
}

}  // namespace

void ExchangeShopOrder::LoadPrice() {
    const auto& text = Config().store_price;
    // A failed read also drops the previous price; the label then shows "-" and Buy refuses
    // instead of charging an outdated amount.
    price_ = text ? engine::BigInteger::TryParse(*text) : std::nullopt;
    if (!price_) spdlog::error("ExchangeShopOrder: store_price missing or not an integer");
}

std::string ExchangeShopOrder::PriceText() const {
    return price_ ? CalcMgr::CoinShowConvert(price_->ToString()) : std::string("-");
}

std::string ExchangeShopOrder::RemainingText(ShopExchange kind) {
    // A limit lowered below the purchases already made gives 0: limit 5 with 7 made is -2, shown
    // as 0.
    return std::to_string(std::max(0, Limit(kind) - Made(kind))) + " times remaining";
}

bool ExchangeShopOrder::Buy(ShopExchange kind) {
    if (!windowOpen_) {
        Tip(kClosedTip);
        return false;
    }
    // A purchase still waiting for its credit is credited before a new one starts.
    CreditPending();
    if (!price_) {
        spdlog::error("ExchangeShopOrder: no price, purchase refused");
        return false;
    }
    DataMgr* profile = DataMgr::GetInstance();
    // Strictly greater, so a balance equal to the price is enough.
    if (*price_ > profile->GetCoinValue()) {
        Tip(kNoCoinsTip);
        return false;
    }
    if (Made(kind) >= Limit(kind)) {
        Tip(kNoTimesTip);
        return false;
    }
    ShopPurchase purchase;
    purchase.kind = kind;
    if (kind == ShopExchange::Fragment) {
        // The draw comes before the counter and the coins are touched, so RandomType, which stands
        // for no available prize, can still be refused at no cost.
        purchase.Fragment = ServerConfigCalc::getFragmentItemInfo();
        if (purchase.Fragment.type == FragmentReward::RandomType) {
            Tip(kNoPrizeTip);
            return false;
        }
        profile->AlterClickExchangeFragmentCount(1);
    } else {
        purchase.MoneyValue = ServerConfigCalc::GetExchangeShopShowMoneyValue();
        profile->AlterClickExchangeMoneyCount(1);
    }
    profile->AlterUserCoinValue(-*price_);
    pending_ = purchase;
    return true;
}

bool ExchangeShopOrder::CreditPending() {
    if (!pending_) return false;
    const ShopPurchase purchase = *pending_;
    // The slot is emptied before the payout, so a nested call triggered by the payout finds
    // nothing to credit again.
    pending_.reset();
    if (RunStats* stats = RunStats::PeekInstance())
        ++(purchase.kind == ShopExchange::Money ? stats->shop_money_purchases
                                                : stats->shop_fragment_purchases);
    if (purchase.kind == ShopExchange::Money) {
        DataMgr::GetInstance()->AlterUserMoneyValue(purchase.MoneyValue);
    } else if (!GrantFragment(purchase.Fragment)) {
        spdlog::error("ExchangeShopOrder: no prize of kind {} to credit",
                      FragmentRewardName(purchase.Fragment.type));
    }
    // True means that a purchase was waiting; a fragment that could not be granted is logged above
    // and still returns true.
    return true;
}
