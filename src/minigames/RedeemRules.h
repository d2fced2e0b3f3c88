#pragma once

#include <optional>
#include <string>

/// The three gift options of the redeem screen; their values double as the shortfall
/// pop-up's type (0 coins short of gold_price, 1 money short of dollar_price, 2 money short of
/// dollar_goods).
enum class RedeemOption { Amazon = 0, Amazon2 = 1, PayPal = 2 };

/// What the redeem screen shows and when it points at a shortfall. There is no redemption
/// step: with enough balance an option does nothing. A configuration value that is missing or
/// does not parse is logged and its option does nothing.
class RedeemRules {
  public:
    /// The coin option's label: the short coin text of gold_price, "=", gold_goods.
    static std::string AmazonValueText();
    /// dollar_price as written.
    static std::string Amazon2ValueText();
    /// dollar_goods as written.
    static std::string PayPalValueText();

    /// The shortfall pop-up `option` opens with the current balance, or nothing when the
    /// balance suffices. The coin option opens it also when the coins equal the price.
    static std::optional<RedeemOption> ShortfallFor(RedeemOption option);
    /// The shortfall pop-up's text for its type: 29 spaces, the amount missing (a coin text,
    /// or money with two decimals) and the sentence. Nothing for an unknown type.
    static std::optional<std::string> ShortfallText(int type);
};
