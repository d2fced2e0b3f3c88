// The redeem screen and its shortfall note as the HUD opens them.
#include "minigames/RedeemPanel.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "minigames/ExchangeMoneyPanel.h"
#include "minigames/PrizeFormsFixture.h"

using CC = ConstantConfiguration;

namespace {

// The test configuration: gold_price 100000, gold_goods "$10", dollar_price 50,
// dollar_goods 100.
class RedeemPanelTest : public prizestest::PrizeFormsFixture {};

// Parentheses are needed: braces would make a string of two characters instead of 29 spaces.
const std::string kSpaces(29, ' ');

// Only the gold price is shortened and joined to its goods, 100000 becoming "100.0K=$10"; the two
// dollar values appear as configured. The open screen holds one entry in `PopUIiList`, and closing
// it must remove that entry.
TEST_F(RedeemPanelTest, TheScreenShowsItsPricesReportsItselfAndBlocksShooting) {
    Start();
    RedeemPanel* redeem = Show<RedeemPanel>();
    ASSERT_NE(redeem, nullptr);
    EXPECT_EQ(TextOf(redeem, "Show/Content/Amazon/value1"), "100.0K=$10");
    EXPECT_EQ(TextOf(redeem, "Show/Content/Amazon2/value1"), "50");
    EXPECT_EQ(TextOf(redeem, "Show/Content/PayPal/value1"), "100");
    EXPECT_EQ(game->PopUIiList.size(), 1u);
    EXPECT_TRUE(Reported(CC::EventRedeemShown));
    redeem->OnCloseBtn();
    EXPECT_FALSE(Shown("RedeemPanel"));
    EXPECT_TRUE(game->PopUIiList.empty());
}

// Coins and money differ when the balance equals the price: 100000 coins still open the note, with
// a shortfall of 0, while exactly 50 or 100 in money does not. Below the price the note shows the
// difference, so 47 against 50 gives "3.00".
TEST_F(RedeemPanelTest, EachOptionPointsAtItsShortfallOnlyWhileTheBalanceIsShort) {
    struct Case {
        const char* name;
        RedeemOption option;
        int coins;
        float money;
        const char* text;  ///< after the 29 spaces; null: the note does not open
        const char* icon;
    };
    const Case cases[] = {
        {"coins equal to the price", RedeemOption::Amazon, 100000, 0.0f, "0 more to redeem a gift.",
         "UI/jinbi"},
        {"coins above the price", RedeemOption::Amazon, 100001, 0.0f, nullptr, nullptr},
        {"money short of the gift card", RedeemOption::Amazon2, 0, 47.0f,
         "3.00 more to redeem a gift.", "UI/lvbi"},
        {"money equal to the gift card", RedeemOption::Amazon2, 0, 50.0f, nullptr, nullptr},
        {"money short of the cash-out", RedeemOption::PayPal, 0, 97.5f, "2.50 more to cash out.",
         "UI/lvbi"},
        {"money at the cash-out", RedeemOption::PayPal, 0, 100.0f, nullptr, nullptr},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        SetMoney(c.money);
        RedeemPanel* redeem = Show<RedeemPanel>();
        redeem->OnOption(c.option);
        // This has to be an assertion that stops the test, because the note is dereferenced below
        // when a text is expected.
        ASSERT_EQ(Shown("ExchangeMoneyPanel"), c.text != nullptr);
        if (c.text) {
            auto* note = dynamic_cast<ExchangeMoneyPanel*>(
                UIManger::GetInstance()->GetLoadedForm(ExchangeMoneyPanel::kTypeName));
            EXPECT_EQ(TextOf(note, "Content/Des"), kSpaces + c.text);
            EXPECT_EQ(SpriteOf(note, "Content/Icon"), c.icon);
            // The single entry belongs to the redeem screen underneath; a second one would mean
            // the note had added itself.
            EXPECT_EQ(game->PopUIiList.size(), 1u) << "the note does not block shooting itself";
            note->OnOkBtn();
            EXPECT_FALSE(Shown("ExchangeMoneyPanel"));
        }
        EXPECT_TRUE(Shown("RedeemPanel"));
        // Closing the screen takes its entry off the list, so the next case starts from an empty
        // list and can expect exactly one again.
        redeem->OnCloseBtn();
    }
}

// The note is first opened for the cash-out, 100 - 97.5 = 2.50, so it has a known text and icon.
// Type 7 matches no redeem option and must leave both as they were.
TEST_F(RedeemPanelTest, AnUnknownShortfallTypeChangesNothing) {
    Start();
    SetMoney(97.5f);
    Show<RedeemPanel>()->OnOption(RedeemOption::PayPal);
    auto* note = dynamic_cast<ExchangeMoneyPanel*>(
        UIManger::GetInstance()->GetLoadedForm(ExchangeMoneyPanel::kTypeName));
    const std::string before = TextOf(note, "Content/Des");
    note->ShowDiffInfo(7);
    EXPECT_EQ(TextOf(note, "Content/Des"), before);
    EXPECT_EQ(SpriteOf(note, "Content/Icon"), "UI/lvbi");
}

}  // namespace
