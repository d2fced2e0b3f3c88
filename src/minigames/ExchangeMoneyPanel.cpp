/*
 * Shows how much is missing for a redeem option. The option's type arrives by message; OnOpen
 * passes it to ShowDiffInfo, which takes the wording from RedeemRules and picks the matching
 * picture. The bus registration lasts from Awake to OnDestroy.
 */
#include "minigames/ExchangeMoneyPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/RedeemRules.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void ExchangeMoneyPanel::Deserialize(const nlohmann::json& j) {
    // The current value is passed as the fallback, so a template without the field keeps the
    // default picture.
    GoldIcon = engine::fields::String(j, "GoldIcon", GoldIcon);
    MoneyIcon = engine::fields::String(j, "MoneyIcon", MoneyIcon);
}

void ExchangeMoneyPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("OkBtn", [this](engine::GameObject*) { OnOkBtn(); });
    MessageCenterLogic::GetInstance()->Register(CC::OpenExhcangeMoneyPanel,
                                                MessageAction(this, &ExchangeMoneyPanel::OnOpen));
}

void ExchangeMoneyPanel::OnDestroy() {
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenExhcangeMoneyPanel, MessageAction(this, &ExchangeMoneyPanel::OnOpen));
}

void ExchangeMoneyPanel::OnOpen(const MessageData* data) {
    if (!data) {
        spdlog::warn("ExchangeMoneyPanel: opened without a type");
        return;
    }
    ShowDiffInfo(data->valueInt);
}

void ExchangeMoneyPanel::ShowDiffInfo(int type) {
    const auto text = RedeemRules::ShortfallText(type);
    // Leaves before touching the icon, so picture and text never describe different types.
    if (!text) return;
    if (engine::Image* icon = popup::ImageAt(gameObject(), "Content/Icon"))
        icon->sprite = type == 0 ? GoldIcon : MoneyIcon;
    if (engine::Text* des = popup::TextAt(gameObject(), "Content/Des")) des->text = *text;
}

void ExchangeMoneyPanel::OnOkBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
