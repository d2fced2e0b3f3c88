// The exchange shop's forms as the HUD opens them: labels, the purchase through the result
// pop-up, and the window's end while the result pop-up is up.
#include "minigames/ExchangeShopPanel.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "minigames/ExchangeShopEndPanel.h"
#include "minigames/PrizeFormsFixture.h"
#include "ui/hud/GamePanel.h"

using CC = ConstantConfiguration;

namespace {

// The test configuration: store_price 1000, store_dollar_limit 3, store_fragment_limit 3,
// store_time_n 60 (the window opens after 60 s of play), store_limit_time 300.
class ExchangeShopPanelTest : public prizestest::PrizeFormsFixture {
  protected:
    // Finds the form by its type name whether or not it is on screen, which lets a test press its
    // button after it has closed.
    ExchangeShopEndPanel* Result() {
        return dynamic_cast<ExchangeShopEndPanel*>(
            UIManger::GetInstance()->GetLoadedForm(ExchangeShopEndPanel::kTypeName));
    }
};

TEST_F(ExchangeShopPanelTest, AMoneyPurchaseTakesTheCoinsAtTheButtonAndPaysAtTheGetButton) {
    Start();
    SetCoins(1000);  // equal to the price
    // Taken before the purchase, so that both the unpaid state and the later credit can be
    // measured against it.
    const float money = Profile().GetMoneyValue();
    ExchangeShopPanel* shop = Show<ExchangeShopPanel>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(TextOf(shop, "Content/Money/ExchangeBtn/ExchangeValue"), "1.0K");
    EXPECT_EQ(TextOf(shop, "Content/Money/MoneyCount"), "3 times remaining");
    // Only the start of the text is compared, since the time left follows it.
    EXPECT_EQ(TextOf(shop, "Content/CalcTime").rfind("Store will be closed in: ", 0), 0u);
    EXPECT_TRUE(Reported(CC::EventExchangeShopShown));

    shop->OnMoneyExchangeBtn();
    // The coins go at the shop's button: 1000 - 1000 = 0, while the money waits for the result
    // pop-up.
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(0));
    ASSERT_TRUE(Shown("ExchangeShopEndPanel"));
    ExchangeShopEndPanel* result = Result();
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money) << "credited only at the get button";
    EXPECT_EQ(SpriteOf(result, "Content/Icon"), "UI/lvbi");
    // The amount comes from the configuration's calculation, so the label is compared with the
    // value the form itself holds.
    EXPECT_EQ(TextOf(result, "Content/Des"), engine::FormatGeneral(result->MoneyValue));
    EXPECT_EQ(TextOf(shop, "Content/Money/MoneyCount"), "3 times remaining")
        << "the remaining label waits for the next display";

    result->OnGetBtn();
    EXPECT_FALSE(Shown("ExchangeShopEndPanel"));
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + result->MoneyValue);
    EXPECT_EQ(VideosAsked("21"), 1) << "a video whose completion does nothing";
    // The get button closes only the result pop-up; the shop below it stays open for another
    // purchase.
    EXPECT_TRUE(Shown("ExchangeShopPanel"));
    EXPECT_EQ(RunStats::GetInstance()->shop_money_purchases, 1);

    // The label is written when the form is shown, so it takes a close and a new showing to read 3
    // - 1 = 2.
    game->CloseForm("ExchangeShopPanel");
    shop = Show<ExchangeShopPanel>();
    EXPECT_EQ(TextOf(shop, "Content/Money/MoneyCount"), "2 times remaining");
}

TEST_F(ExchangeShopPanelTest, AFragmentPurchaseShowsItsDrawnRecordAndCreditsThatPrize) {
    Start();
    SetCoins(5000);
    ExchangeShopPanel* shop = Show<ExchangeShopPanel>();
    shop->OnFragmentExchangeBtn();
    ExchangeShopEndPanel* result = Result();
    ASSERT_TRUE(Shown("ExchangeShopEndPanel"));
    // A copy of the drawn record is kept, so the credit can be checked after the get button has
    // closed the form.
    const FragmentItemInfo bought = result->Fragment;
    ASSERT_NE(bought.type, FragmentReward::RandomType);
    EXPECT_EQ(TextOf(result, "Content/Des"), "X" + engine::FormatGeneral(bought.count));
    // The picture is named after the drawn kind; an IPhone record gives
    // "UIPhoneFragment/IPhone_1".
    EXPECT_EQ(SpriteOf(result, "Content/Icon"),
              std::string("UIPhoneFragment/") + FragmentRewardName(bought.type) + "_1");
    result->OnGetBtn();
    EXPECT_FLOAT_EQ(Prize(bought.type).CurrentFragmentCount, bought.count);
    EXPECT_EQ(VideosAsked("22"), 1);
    // One purchase at 1000 leaves 5000 - 1000 = 4000.
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(4000));
}

TEST_F(ExchangeShopPanelTest, WithNoPrizeToReceiveAFragmentPurchaseTakesNothingAndSaysSo) {
    Start();
    SetCoins(1000);
    // With every prize at its maximum the draw has nothing to give. The 1000 coins do cover the
    // price, so the refusal comes from the draw and not from the coin check.
    for (const auto& prize : Profile().GetFragmentPrize())
        prize->CurrentFragmentCount = static_cast<float>(prize->CurrentFragmentMax);
    ExchangeShopPanel* shop = Show<ExchangeShopPanel>();
    shop->OnFragmentExchangeBtn();
    EXPECT_FALSE(Shown("ExchangeShopEndPanel"));
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(1000));
    EXPECT_EQ(Profile().GetClickExchangeFragmentCount(), 0);
    EXPECT_EQ(tips, std::vector<std::string>{ExchangeShopOrder::kNoPrizeTip});
}

TEST_F(ExchangeShopPanelTest, TheWindowsEndWaitsForTheResultPopUpWhichStillCredits) {
    Start();
    game->StartPlay();
    auto* hud = dynamic_cast<GamePanel*>(UIManger::GetInstance()->GetLoadedForm("GamePanel"));
    ASSERT_NE(hud, nullptr);
    // Either form may come up when play starts. They are closed so that only the shop and its
    // result stand in the pop-up list, which must be empty at the end.
    for (const char* form : {"FirstGetMoneyPanel", "DailyBonusPanel"})
        if (Shown(form)) game->CloseForm(form);
    // One second more than store_time_n, so the opening does not hang on the very last tick.
    Run(61.0f);  // store_time_n: the window opens
    ASSERT_TRUE(hud->ExchangeStoreState);
    SetCoins(1000);
    const float money = Profile().GetMoneyValue();
    // The shop is opened by the HUD's own button here, because the window and its end belong to
    // the HUD.
    hud->OnSpecialStoreBtn();
    auto* shop = dynamic_cast<ExchangeShopPanel*>(
        UIManger::GetInstance()->GetLoadedForm("ExchangeShopPanel"));
    ASSERT_TRUE(Shown("ExchangeShopPanel"));
    shop->OnMoneyExchangeBtn();
    ASSERT_TRUE(Shown("ExchangeShopEndPanel"));

    // Ten seconds over the limit of 300, so the window has surely ended while the result pop-up
    // covers the shop.
    Run(310.0f);  // store_limit_time 300 one-second ticks: the window ends, the result on top
    EXPECT_FALSE(hud->ExchangeStoreState);
    EXPECT_TRUE(Shown("ExchangeShopEndPanel")) << "the window's end closes no other pop-up";
    EXPECT_TRUE(Shown("ExchangeShopPanel")) << "the shop waits until it is on top";
    // The shop is still on screen, so its buttons can be pressed, but the order behind it already
    // refuses. The answer is the closed notice, not the one for missing coins.
    shop->OnFragmentExchangeBtn();
    EXPECT_EQ(tips.back(), ExchangeShopOrder::kClosedTip);

    // This pays the purchase made before the end and also uncovers the shop, which is what its
    // delayed closing waits for.
    Result()->OnGetBtn();
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + Result()->MoneyValue);
    // The shop closes during the frames that follow, not within the button's call, so some time
    // has to run first.
    Run(0.1f);
    EXPECT_FALSE(Shown("ExchangeShopPanel")) << "closed once it was the top";
    EXPECT_TRUE(game->PopUIiList.empty());
}

TEST_F(ExchangeShopPanelTest, AResultPopUpClosedWithoutItsButtonCreditsOnHiding) {
    Start();
    SetCoins(1000);
    const float money = Profile().GetMoneyValue();
    Show<ExchangeShopPanel>()->OnMoneyExchangeBtn();
    const float bought = Result()->MoneyValue;
    // The form is closed from outside, as if by another route than its button; hiding it must pay
    // the pending purchase.
    game->CloseForm("ExchangeShopEndPanel");
    EXPECT_FALSE(Shown("ExchangeShopEndPanel"));
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + bought);
    // The form is hidden but still loaded, so the button can be called. The purchase was used up
    // by the hiding, so the second call finds nothing to credit.
    Result()->OnGetBtn();  // a stray tap afterwards pays nothing more
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + bought);
}

}  // namespace
