/*
 * Shows what one fever brought in and lets the player collect it a second time. Display writes the
 * totals held by GameMgr into the labels, and OnDoubleBtn reads them again at the tap and hands
 * copies to Pay. Depending on nt_switch, Pay runs before the video or in its callback, and either
 * way it closes the form. Hidding then takes the panel off GameMgr's list and tells GameMgr that
 * the settlement is over.
 */
#include "ui/hud/FeverSettlementPanel.h"

#include <spdlog/spdlog.h>

#include "core/GameMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Text.h"
#include "server/CalcMgr.h"
#include "ui/hud/PopupSupport.h"

namespace {
constexpr const char* kShowClose = "ShowCloseBtn";
}

void FeverSettlementPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    doubleBtn_ = root->Find("Content/DoubleBtn");
    closeBtn_ = root->Find("Content/CloseBtn");
    money_ = popup::TextAt(root, "Content/Money/MoneyValue");
    coin_ = popup::TextAt(root, "Content/Coin/CoinValue");
    BtnTween = popup::MakePulse(doubleBtn_.get());
    RigisterButtonObjectEvent("DoubleBtn", [this](engine::GameObject*) { OnDoubleBtn(); });
    RigisterButtonObjectEvent("CloseBtn", [this](engine::GameObject*) { OnCloseBtn(); });
}

void FeverSettlementPanel::Display() {
    BaseUIForms::Display();
    GameMgr* game = GameMgr::GetInstance();
    game->AddUiToList(this);
    engine::Haptics::Play(engine::HapticPattern::Success);
    if (engine::Text* t = money_.get())
        t->text = engine::FormatFixed(game->FeverCollectMoneyValue, 2);
    if (engine::Text* t = coin_.get())
        t->text = CalcMgr::CoinShowConvert(game->FeverCollectCoinValue.ToString());
    // Starts hidden on each showing. With "0" and no "1" in nt_switch it stays hidden, and the
    // double button is the one way out.
    if (engine::GameObject* close = closeBtn_.get()) close->SetActive(false);
    // Whenever the double button needs a video, the way out appears after 3 s.
    if (popup::NtSwitchHas('1') || !popup::NtSwitchHas('0')) {
        Invoke(kShowClose, 3.0f, [this] {
            if (engine::GameObject* close = closeBtn_.get()) close->SetActive(true);
        });
    }
    popup::PlayPulse(BtnTween, doubleBtn_.get());
}

void FeverSettlementPanel::Hidding() {
    BaseUIForms::Hidding();
    // The form can be hidden while no GameMgr exists; the bookkeeping is then skipped.
    if (GameMgr* game = GameMgr::PeekInstance()) {
        game->RemoveUiFromList(this);
        game->OnFeverSettlementHidden();
    }
    if (engine::GameObject* close = closeBtn_.get()) close->SetActive(false);
    if (BtnTween) BtnTween->Pause();
}

void FeverSettlementPanel::OnDoubleBtn() {
    popup::ButtonSound();
    const GameMgr* game = GameMgr::GetInstance();
    // Copies are taken before the video starts, since the live totals can change meanwhile.
    // Formatting the money to two decimals and parsing it back turns 1.236 into 1.24, and 0.004
    // into 0, which Pay skips.
    const engine::BigInteger coins = game->FeverCollectCoinValue;
    // Rounded to cents, as the player saw it.
    const float money =
        engine::TryParseFloat(engine::FormatFixed(game->FeverCollectMoneyValue, 2)).value_or(0);
    if (popup::NtSwitchHas('0')) {
        Pay(coins, money);
        popup::PlayVideo([] {}, "18");
    } else {
        // The callback may run after the panel is destroyed; the Ref then yields null and the
        // callback does nothing.
        engine::Ref<FeverSettlementPanel> self(this);
        popup::PlayVideo(
            [self, coins, money] {
                if (FeverSettlementPanel* panel = self.get()) panel->Pay(coins, money);
            },
            "18");
    }
}

void FeverSettlementPanel::Pay(const engine::BigInteger& coins, float money) {
    // A zero total gets no flight, but the form closes in any case.
    if (coins != 0) popup::FlyCoins(coin_ ? coin_->gameObject() : nullptr, coins, kTypeName);
    if (money != 0.0f) popup::FlyMoney(money_ ? money_->gameObject() : nullptr, money, kTypeName);
    CloseUIForm(kTypeName);
}

void FeverSettlementPanel::OnCloseBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
    popup::Decline();
}
