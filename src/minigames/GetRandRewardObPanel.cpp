/*
 * Announces a won mini-game and lets the player start it or put it aside. The opening message sets
 * typeNum, which picks the pictures, the panel that the go button opens and the icon that flies on
 * closing. Closing by the close button is animated, and closing_ locks both buttons from that
 * press until the next Display. Display also restores what the animation changed, so the same form
 * can be shown again.
 */
#include "minigames/GetRandRewardObPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

void GetRandRewardObPanel::Deserialize(const nlohmann::json& j) {
    BonusSprite = engine::fields::String(j, "BonusSprite", BonusSprite);
    SpinSpirte = engine::fields::String(j, "SpinSpirte", SpinSpirte);
    BonusTittle = engine::fields::String(j, "BonusTittle", BonusTittle);
    SpinTittle = engine::fields::String(j, "SpinTittle", SpinTittle);
}

void GetRandRewardObPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    TittleIcon = popup::ImageAt(root, "Content/Tittle");
    RewardIcon = popup::ImageAt(root, "Content/Reward");
    GoBtn = root->Find("Content/GoBtn");
    CloseBtn = root->Find("Content/CloseBtn");
    Content = root->Find("Content");
    MaskTrans = root->Find("mask");
    RigisterButtonObjectEvent("GoBtn", [this](engine::GameObject*) { OnGoBtn(); });
    RigisterButtonObjectEvent("CloseBtn", [this](engine::GameObject*) { CloseAni(); });
    MessageCenterLogic::GetInstance()->Register(CC::OpenRandRewardObPanel,
                                                MessageAction(this, &GetRandRewardObPanel::OnOpen));
}

void GetRandRewardObPanel::OnDestroy() {
    // Uses the same action as Awake registered, and skips a bus that no longer exists.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenRandRewardObPanel, MessageAction(this, &GetRandRewardObPanel::OnOpen));
}

void GetRandRewardObPanel::OnOpen(const MessageData* data) {
    // A message without data counts as a spin.
    typeNum = data ? data->valueInt : 0;
    ShowContent();
}

void GetRandRewardObPanel::ShowContent() {
    const bool spin = typeNum == 0;
    if (engine::Image* r = RewardIcon.get()) r->sprite = spin ? SpinSpirte : BonusSprite;
    if (engine::Image* t = TittleIcon.get()) t->sprite = spin ? SpinTittle : BonusTittle;
}

void GetRandRewardObPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    closing_ = false;
    // CloseAni leaves the content at scale 0 and the mask off, so without these two steps a
    // reopened form would stay invisible.
    if (engine::GameObject* c = Content.get()) c->transform().setLocalScale(glm::vec3(1.0f));
    if (engine::GameObject* m = MaskTrans.get(); m && !m->activeSelf()) m->SetActive(true);
}

void GetRandRewardObPanel::Hidding() {
    BaseUIForms::Hidding();
    // Undoes the AddUiToList of Display, whichever button closed the form.
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void GetRandRewardObPanel::OnGoBtn() {
    popup::ButtonSound();
    // A press during the shrink is dropped; otherwise the mini-game would open and the icon would
    // fly as well.
    if (closing_) return;
    CloseUIForm(kTypeName);
    GameMgr::GetInstance()->DelayOpenRandomPanel(typeNum <= 0 ? "TurnTablePanel" : "ScratchPanel");
}

void GetRandRewardObPanel::CloseAni() {
    popup::ButtonSound();
    if (closing_) return;  // already shrinking
    closing_ = true;
    if (engine::GameObject* m = MaskTrans.get()) m->SetActive(false);
    // The shrink takes half a second and the form may be destroyed within it, so the callback
    // checks its Ref first.
    engine::Ref<GetRandRewardObPanel> self(this);
    auto done = [self] {
        if (!self) return;
        self->CloseUIForm(kTypeName);
        // Narrows the kind to the two icons used here: 3 becomes 1 and -1 becomes 0.
        self->typeNum = self->typeNum > 0 ? 1 : 0;
        GameSeams::Get().effects->RandomRewardIconFly(self->typeNum);
    };
    if (engine::GameObject* c = Content.get())
        engine::DOScale(c->transform(), 0.0f, 0.5f)->OnComplete(done);
    else
        done();
}
