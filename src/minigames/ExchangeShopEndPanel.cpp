/*
 * Presents the purchase held by the shop's order and triggers its credit. OnOpen finds the loaded
 * shop form, keeps a reference to it and remembers the type; ShowReward then only reads the
 * pending purchase. Both the get button and Hidding call Credit, and because the order clears its
 * pending purchase on the first call, the second one has no effect. The shop must therefore be
 * loaded, with a purchase pending, before the opening message is sent.
 */
#include "minigames/ExchangeShopEndPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/ExchangeShopPanel.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void ExchangeShopEndPanel::Deserialize(const nlohmann::json& j) {
    MoneySprite = engine::fields::String(j, "MoneySprite", MoneySprite);
}

void ExchangeShopEndPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    ParticleObj = gameObject()->Find("Content/SoulExplosionOrange(Clone)");
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    MessageCenterLogic::GetInstance()->Register(CC::OpenExchangeStoreEndPanel,
                                                MessageAction(this, &ExchangeShopEndPanel::OnOpen));
}

void ExchangeShopEndPanel::OnDestroy() {
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenExchangeStoreEndPanel,
                    MessageAction(this, &ExchangeShopEndPanel::OnOpen));
}

void ExchangeShopEndPanel::Display() {
    BaseUIForms::Display();
    if (engine::GameObject* fx = ParticleObj.get()) fx->SetActive(true);
    GameMgr::GetInstance()->AddUiToList(this);
}

void ExchangeShopEndPanel::Hidding() {
    BaseUIForms::Hidding();
    if (engine::GameObject* fx = ParticleObj.get()) fx->SetActive(false);
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    // After the get button nothing is pending any more, so this credits and logs only when the
    // pop-up went away by another route.
    if (Credit()) spdlog::info("ExchangeShopEndPanel: hidden before its button; purchase credited");
}

void ExchangeShopEndPanel::OnOpen(const MessageData* data) {
    if (!data) {
        spdlog::warn("ExchangeShopEndPanel: opened without a purchase");
        return;
    }
    const UIManger* ui = UIManger::PeekInstance();
    // The lookup goes by form name and returns a general form, so the cast confirms the type; a
    // failed lookup leaves shop_ null, and ShowReward reports it.
    shop_ = ui ? dynamic_cast<ExchangeShopPanel*>(ui->GetLoadedForm(ExchangeShopPanel::kTypeName))
               : nullptr;
    type = data->valueInt;
    ShowReward(type);
}

void ExchangeShopEndPanel::ShowReward(int res) {
    const ExchangeShopPanel* shop = shop_.get();
    // Mixing the order's optional with nullopt makes this expression a temporary copy, which the
    // reference keeps alive to the end of the function. Changing the order meanwhile would not
    // change what is shown.
    const auto& pending = shop ? shop->Order.Pending() : std::nullopt;
    if (!pending) {
        spdlog::error("ExchangeShopEndPanel: the shop holds no purchase to show");
        return;
    }
    engine::Image* icon = popup::ImageAt(gameObject(), "Content/Icon");
    engine::Text* des = popup::TextAt(gameObject(), "Content/Des");
    if (res <= 0) {
        MoneyValue = pending->MoneyValue;
        if (icon) icon->sprite = MoneySprite;
        if (des) des->text = engine::FormatGeneral(MoneyValue);
    } else {
        Fragment = pending->Fragment;
        if (icon)
            icon->sprite =
                std::string("UIPhoneFragment/") + FragmentRewardName(Fragment.type) + "_1";
        if (des) des->text = "X" + engine::FormatGeneral(Fragment.count);
    }
}

bool ExchangeShopEndPanel::Credit() {
    ExchangeShopPanel* shop = shop_.get();
    return shop && shop->Order.CreditPending();
}

void ExchangeShopEndPanel::OnGetBtn() {
    popup::ButtonSound();
    // Credits before closing, so the payout doesn't depend on the video below or on its
    // completion.
    Credit();
    CloseUIForm(kTypeName);
    popup::PlayVideo([] {}, type > 0 ? "22" : "21");
}
