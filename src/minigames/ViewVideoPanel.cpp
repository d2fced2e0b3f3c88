/*
 * Offers a spin or a scratch card in return for a video. The opening message sets source, which
 * then picks the picture, the video id, the reward and what declining closes. The accept button
 * only starts the video; the success callback credits the reward and closes the form. Keep source
 * to 0 or 1, since some methods test for 0 and others for 1.
 */
#include "minigames/ViewVideoPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "data/DataMgr.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void ViewVideoPanel::Deserialize(const nlohmann::json& j) {
    // The current value serves as the fallback, so a template without the key keeps the default
    // picture.
    BonusSprite = engine::fields::String(j, "BonusSprite", BonusSprite);
    SpinSprite = engine::fields::String(j, "SpinSprite", SpinSprite);
}

void ViewVideoPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    RigisterButtonObjectEvent("NoThanks", [this](engine::GameObject*) { OnNoThanksBtn(); });
    // The form must be awake before the message is sent, or source is not updated for that
    // opening.
    MessageCenterLogic::GetInstance()->Register(CC::OpenViewVideoPanel,
                                                MessageAction(this, &ViewVideoPanel::OnOpen));
}

void ViewVideoPanel::OnDestroy() {
    // Has to name the same event, object and method as the registration in Awake.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenViewVideoPanel, MessageAction(this, &ViewVideoPanel::OnOpen));
}

void ViewVideoPanel::OnOpen(const MessageData* data) {
    source = data ? data->valueInt : 0;
    if (engine::Image* icon = popup::ImageAt(gameObject(), "Content/Reward"))
        icon->sprite = source == 0 ? SpinSprite : BonusSprite;
}

void ViewVideoPanel::OnGetBtn() {
    popup::ButtonSound();
    // The panel may be gone when the video ends; the reference then tests false, where a bare this
    // would dangle.
    engine::Ref<ViewVideoPanel> self(this);
    popup::PlayVideo(
        [self] {
            if (self) self->VideoSuccess();
        },
        source == 0 ? "17" : "16");
}

void ViewVideoPanel::VideoSuccess() {
    DataMgr* data = DataMgr::GetInstance();
    GameMgr* game = GameMgr::GetInstance();
    MessageCenterLogic* bus = MessageCenterLogic::GetInstance();
    if (source == 1) {
        // The count changes before the event goes out, so its handlers already find the new card
        // or spin.
        data->SetGuaGuaCount(1);
        game->ShowTip("Get a scratch card opportunity!");
        bus->Send(CC::ResetBonus);
    } else {
        data->SetTurnTableCount(1);
        game->ShowTip("Get a turntable!");
        bus->Send(CC::AutoAfterViewVideo);
    }
    CloseUIForm(kTypeName);
}

void ViewVideoPanel::OnNoThanksBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
    if (source == 1) UIManger::GetInstance()->CloseOrReturnUIForms("ScratchPanel");
    popup::Decline();
}
