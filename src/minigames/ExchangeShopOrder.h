#pragma once

#include <optional>
#include <string>

#include "engine/text/BigInteger.h"
#include "minigames/FragmentItemInfo.h"

/// The two exchanges of the shop (their values double as the result pop-up's type).
enum class ShopExchange { Money = 0, Fragment = 1 };

/// What one purchase bought, fixed at the button so the result pop-up only shows it.
struct ShopPurchase {
    ShopExchange kind = ShopExchange::Money;
    /// Dollars bought by a money exchange.
    float MoneyValue = 0.0f;
    /// The fragment record bought by a fragment exchange.
    FragmentItemInfo Fragment;
};

/// The purchase rules of the exchange shop, for the shop form and its result pop-up. A
/// purchase is decided, paid and drawn at the button; it then waits until the result pop-up
/// credits it (by its get button or, failing that, when it hides), and it is credited exactly
/// once. A fragment exchange whose draw finds no prize that may take fragments costs nothing.
/// Once the shop window has ended, the buttons refuse.
class ExchangeShopOrder {
  public:
    static constexpr const char* kNoCoinsTip = "Insufficient gold coins!!!";
    static constexpr const char* kNoTimesTip = "There are no remaining times!!!";
    static constexpr const char* kNoPrizeTip =
        "Every prize has all the puzzles it can take today, come back tomorrow!!!";
    static constexpr const char* kClosedTip = "The store has closed, see you next time!!!";

    /// Reads the price (store_price) again; the shop does it on each display.
    void LoadPrice();
    /// The price label of both buttons: the short coin text of the price.
    std::string PriceText() const;
    /// "N times remaining" for `kind`: its limit less the purchases made, never below 0.
    static std::string RemainingText(ShopExchange kind);

    /// The exchange button. Checks, in order: the window is open, the coins cover the price,
    /// a purchase of that kind is left, and (fragments) the draw found a prize. The first that
    /// fails shows its notice and changes nothing. Otherwise the counter rises, the coins are
    /// taken and the purchase waits for its credit. False when refused.
    bool Buy(ShopExchange kind);
    /// The purchase bought and not yet credited, if any.
    const std::optional<ShopPurchase>& Pending() const { return pending_; }
    /// Credits the waiting purchase (money, or the fragment to its prize) and clears it; false
    /// when nothing was waiting.
    bool CreditPending();

    /// The shop window ended: later purchases are refused.
    void EndWindow() { windowOpen_ = false; }
    /// A new window: purchases are taken again.
    void OpenWindow() { windowOpen_ = true; }
    bool IsWindowOpen() const { return windowOpen_; }

  private:
    std::optional<engine::BigInteger> price_;
    std::optional<ShopPurchase> pending_;
    bool windowOpen_ = true;
};
