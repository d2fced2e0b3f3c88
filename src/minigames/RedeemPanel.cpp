/*
 * Shows the redeem options and leads a player who is short of balance to the pop-up that says so.
 * Display fills the labels from RedeemRules, and each option button asks the same rules whether
 * there is a shortfall. The panel keeps no state of its own, so every press is judged by the
 * balance of that moment.
 */
#include "minigames/RedeemPanel.h"

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/ui/Text.h"
#include "server/PostEventScript.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void RedeemPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("CloseBtn", [this](engine::GameObject*) { OnCloseBtn(); });
    RigisterButtonObjectEvent("Amazon",
                              [this](engine::GameObject*) { OnOption(RedeemOption::Amazon); });
    RigisterButtonObjectEvent("Amazon2",
                              [this](engine::GameObject*) { OnOption(RedeemOption::Amazon2); });
    RigisterButtonObjectEvent("PayPal",
                              [this](engine::GameObject*) { OnOption(RedeemOption::PayPal); });
}

void RedeemPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    // Written on each showing, so the labels follow the configuration as it stands then.
    ShowInfo();
    PostEventScript::Instance()->SendNoParaEvent(CC::EventRedeemShown);
}

void RedeemPanel::Hidding() {
    BaseUIForms::Hidding();
    // Balances the AddUiToList of Display; a GameMgr that is already gone is skipped.
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void RedeemPanel::ShowInfo() {
    if (engine::Text* t = popup::TextAt(gameObject(), "Show/Content/Amazon/value1"))
        t->text = RedeemRules::AmazonValueText();
    if (engine::Text* t = popup::TextAt(gameObject(), "Show/Content/Amazon2/value1"))
        t->text = RedeemRules::Amazon2ValueText();
    if (engine::Text* t = popup::TextAt(gameObject(), "Show/Content/PayPal/value1"))
        t->text = RedeemRules::PayPalValueText();
}

void RedeemPanel::OnOption(RedeemOption option) {
    popup::ButtonSound();
    const auto shortfall = RedeemRules::ShortfallFor(option);
    // Empty both when the balance suffices and when the option's price cannot be read.
    if (!shortfall) return;
    // The form is shown before the message goes out, since a message sent first could find no
    // listener. The number sent is the enumerator's value: PayPal sends 2, for which
    // RedeemRules::ShortfallText compares money with dollar_goods.
    GameMgr::GetInstance()->ShowForm("ExchangeMoneyPanel");
    MessageCenterLogic::GetInstance()->Send(CC::OpenExhcangeMoneyPanel,
                                            MessageData(static_cast<int>(*shortfall)));
}

void RedeemPanel::OnCloseBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
