/*
 * Runs the shop form on top of its Order, which makes the purchase decisions. Each display opens
 * the order's window, reloads the price and refreshes the labels. Both exchange buttons go through
 * Buy, which on success opens the result pop-up and sends it the kind; that pop-up reads the
 * pending purchase back from this form's Order, so the form must stay loaded until the credit is
 * done. Count messages refresh only the price labels.
 */
#include "minigames/ExchangeShopPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "server/PostEventScript.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {
constexpr const char* kEndPanel = "ExchangeShopEndPanel";
constexpr const char* kCountdownLead = "Store will be closed in: ";
/// The HUD's countdown on its shop button.
constexpr const char* kHudCountdown = "Canvas/Normal/GamePanel/SpecialStoreBtn/SpecialValue";
}  // namespace

void ExchangeShopPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("NoThankBtn", [this](engine::GameObject*) { OnNoThankBtn(); });
    // The two exchange buttons share the name ExchangeBtn, so they are found by their full paths
    // and wired directly; the name alone would not tell them apart.
    if (engine::GameObject* b = gameObject()->Find("Content/Money/ExchangeBtn"))
        EventTriggerListener::Get(b)->onClick = [this](engine::GameObject*) {
            OnMoneyExchangeBtn();
        };
    if (engine::GameObject* b = gameObject()->Find("Content/Fragment/ExchangeBtn"))
        EventTriggerListener::Get(b)->onClick = [this](engine::GameObject*) {
            OnFragmentExchangeBtn();
        };
    auto* bus = MessageCenterLogic::GetInstance();
    bus->Register(CC::ChangeExchangeMoneyCount,
                  MessageAction(this, &ExchangeShopPanel::OnCountChanged));
    bus->Register(CC::ChangeExchagneFragmentCount,
                  MessageAction(this, &ExchangeShopPanel::OnCountChanged));
}

void ExchangeShopPanel::OnDestroy() {
    // Both registrations from Awake are undone here, because each action refers to this object.
    if (auto* bus = MessageCenterLogic::PeekInstance()) {
        bus->Remove(CC::ChangeExchangeMoneyCount,
                    MessageAction(this, &ExchangeShopPanel::OnCountChanged));
        bus->Remove(CC::ChangeExchagneFragmentCount,
                    MessageAction(this, &ExchangeShopPanel::OnCountChanged));
    }
}

void ExchangeShopPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    Order.OpenWindow();
    // Must come before RefreshContentInfo, whose price labels show whatever price the order holds
    // at that moment.
    Order.LoadPrice();
    RefreshContentInfo();
    std::string countdown;
    // The countdown is copied from the HUD label once per display and doesn't tick here. If the
    // label isn't found, only the lead text appears.
    if (engine::GameObject* hud = scene().FindPath(kHudCountdown))
        if (auto* label = hud->GetComponent<engine::Text>()) countdown = label->text;
    if (engine::Text* calc = popup::TextAt(gameObject(), "Content/CalcTime"))
        calc->text = kCountdownLead + countdown;
    PostEventScript::Instance()->SendNoParaEvent(CC::EventExchangeShopShown);
}

void ExchangeShopPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void ExchangeShopPanel::SetPriceLabels() {
    const std::string price = Order.PriceText();
    for (const char* path :
         {"Content/Money/ExchangeBtn/ExchangeValue", "Content/Fragment/ExchangeBtn/ExchangeValue"})
        if (engine::Text* t = popup::TextAt(gameObject(), path)) t->text = price;
}

void ExchangeShopPanel::RefreshContentInfo() {
    SetPriceLabels();
    if (engine::Text* t = popup::TextAt(gameObject(), "Content/Money/MoneyCount"))
        t->text = ExchangeShopOrder::RemainingText(ShopExchange::Money);
    if (engine::Text* t = popup::TextAt(gameObject(), "Content/Fragment/FragmentCount"))
        t->text = ExchangeShopOrder::RemainingText(ShopExchange::Fragment);
}

void ExchangeShopPanel::OnCountChanged(const MessageData*) {
    // The price labels at once; the remaining labels wait for the next display.
    SetPriceLabels();
}

void ExchangeShopPanel::WindowEnded() {
    // The form stays open and only the order's state changes: the next exchange press gets the
    // closed notice, and a later display opens the window again.
    Order.EndWindow();
}

void ExchangeShopPanel::Buy(ShopExchange kind) {
    popup::ButtonSound();
    // The order has already shown a notice or logged the reason, so a refusal needs nothing more
    // here.
    if (!Order.Buy(kind)) return;
    // The end panel registers for the message below in its Awake, so it has to be shown before the
    // message is sent. The kind travels as its number, 0 for money and 1 for a fragment.
    GameMgr::GetInstance()->ShowForm(kEndPanel);
    MessageCenterLogic::GetInstance()->Send(CC::OpenExchangeStoreEndPanel,
                                            MessageData(static_cast<int>(kind)));
}

void ExchangeShopPanel::OnMoneyExchangeBtn() {
    Buy(ShopExchange::Money);
}

void ExchangeShopPanel::OnFragmentExchangeBtn() {
    Buy(ShopExchange::Fragment);
}

void ExchangeShopPanel::OnNoThankBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
