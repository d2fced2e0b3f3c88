/*
 * Fills a pop-up note about one prize from a message. Awake registers OnOpen on the message bus
 * and OnDestroy removes it, so the note can receive its content for as long as the object lives.
 * The prize pointer arrives in the message, is read during the call and isn't kept.
 */
#include "minigames/ExchangeFragmentPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/UIMyPrize.h"
#include "server/ServerConfigCalc.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void ExchangeFragmentPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("OkBtn", [this](engine::GameObject*) { OnOkBtn(); });
    MessageCenterLogic::GetInstance()->Register(
        CC::OpenExchangeFragmentPanel, MessageAction(this, &ExchangeFragmentPanel::OnOpen));
}

void ExchangeFragmentPanel::OnDestroy() {
    // Removal builds the action from the same object and method as the registration, so that the
    // two match. The bus is only peeked at and may already be gone during shutdown.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenExchangeFragmentPanel,
                    MessageAction(this, &ExchangeFragmentPanel::OnOpen));
}

void ExchangeFragmentPanel::OnOpen(const MessageData* data) {
    const UIMyPrize* prize = data ? data->valueMyPrize : nullptr;
    // Without a prize the picture and text keep their previous content.
    if (!prize) {
        spdlog::warn("ExchangeFragmentPanel: opened without a prize");
        return;
    }
    if (engine::Image* icon = popup::ImageAt(gameObject(), "Content/Reward"))
        icon->sprite =
            std::string("UIPhoneFragment/") + FragmentRewardName(prize->FragmentType) + "_1";
    if (engine::Text* des2 = popup::TextAt(gameObject(), "Content/Des2"))
        des2->text = "Collect " +
                     engine::FormatGeneral(static_cast<float>(prize->CurrentFragmentMax)) +
                     " Puzzles Cloud Exchange " +
                     ServerConfigCalc::GetDesByFragmentRewardType(prize->FragmentType);
}

void ExchangeFragmentPanel::OnOkBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
}
