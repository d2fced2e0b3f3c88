/*
 * Shows a won fragment record and credits it once the get button's path allows it. The opener
 * shows the form, may then call a source setter, and sends the record as a message, which OnOpen
 * stores in RewardInfo. The get button reads source to choose between a plain grant, a video
 * before the grant and a video after it. All of these end in ChangeData, which grants and closes,
 * and Hidding then reads source and IsFly to finish the visit and resets source for the next one.
 */
#include "minigames/GetFragmentPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/FragmentGrant.h"
#include "minigames/FragmentReward.h"
#include "server/PostEventScript.h"
#include "server/ServerConfigCalc.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {
// Both source setters start the close button's timer under this key, and Hidding stops it by the
// same key.
constexpr const char* kDelayClose = "DelayClose";
constexpr const char* kFragmentVideo = "19";
}  // namespace

void GetFragmentPanel::Deserialize(const nlohmann::json& j) {
    GetSprite = engine::fields::String(j, "GetSprite", GetSprite);
}

void GetFragmentPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    Light3 = root->Find("Show/Light3");
    RewardImg = root->Find("Show/Reward");
    Explosion = root->Find("Show/Explosion");
    GetBtn = root->Find("GetBtn");
    CloseBtn = root->Find("CloseBtn");
    ButtonIcon = root->Find("GetBtn/BtnIcon");
    BtnTween = popup::MakePulse(GetBtn.get());
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    RigisterButtonObjectEvent("CloseBtn", [this](engine::GameObject*) { OnCloseBtn(); });
    MessageCenterLogic::GetInstance()->Register(CC::OpenGetFragmentPanel,
                                                MessageAction(this, &GetFragmentPanel::OnOpen));
}

void GetFragmentPanel::OnDestroy() {
    // Peeks so that tear-down does not depend on the bus still existing.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenGetFragmentPanel, MessageAction(this, &GetFragmentPanel::OnOpen));
}

void GetFragmentPanel::Update() {
    // The light turns a fixed step per frame.
    if (!IsPlayAnimation) return;
    // One degree per frame makes a full turn take 360 frames, which is 6 s at 60 frames per
    // second.
    if (engine::GameObject* light = Light3.get()) {
        glm::vec3 angles = light->transform().localEulerAngles();
        angles.z -= 1.0f;
        light->transform().setLocalEulerAngles(angles);
    }
}

void GetFragmentPanel::Display() {
    BaseUIForms::Display();
    engine::Haptics::Play(engine::HapticPattern::Success);
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    // The video icon shows only once a source that plays a video has been set.
    if (engine::GameObject* icon = ButtonIcon.get()) icon->SetActive(false);
    IsFly = false;
    popup::PlayPulse(BtnTween, GetBtn.get());
}

// Stops the timer, so a close button due after 3 s cannot appear on a form closed after 1 s. It
// hides the button too, so the next visit starts without it.
void GetFragmentPanel::Hidding() {
    BaseUIForms::Hidding();
    IsPlayAnimation = false;
    StopCoroutine(kDelayClose);
    if (engine::GameObject* fx = Explosion.get()) fx->SetActive(false);
    if (BtnTween) BtnTween->Pause();
    // Only SetUIList adds the form to the GameMgr list, so only source 1 has an entry to take out.
    if (source == 1) {
        if (IsFly) GameSeams::Get().effects->RandomRewardIconFly(2);
        if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    }
    // An opener that calls no setter relies on finding 0 here, or it would inherit the previous
    // visit's video rule.
    source = 0;
    if (engine::GameObject* close = CloseBtn.get()) close->SetActive(false);
}

void GetFragmentPanel::ShowButtonIcon() {
    engine::GameObject* icon = ButtonIcon.get();
    if (!icon) return;
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = GetSprite;
    icon->SetActive(true);
}

void GetFragmentPanel::SetUIList() {
    source = 1;
    GameMgr::GetInstance()->AddUiToList(this);
    ShowButtonIcon();
    if (popup::NtSwitchHas('1'))
        Invoke(kDelayClose, kCloseDelay, [this] {
            if (engine::GameObject* close = CloseBtn.get()) close->SetActive(true);
        });
}

void GetFragmentPanel::SetGuaGuaSource() {
    source = 2;
    ShowButtonIcon();
    if (popup::NtSwitchHas('1'))
        Invoke(kDelayClose, kCloseDelay, [this] {
            if (engine::GameObject* close = CloseBtn.get()) close->SetActive(true);
        });
}

void GetFragmentPanel::OnOpen(const MessageData* data) {
    if (!data) {
        spdlog::warn("GetFragmentPanel: opened without a record");
        return;
    }
    // The record is kept in the panel because the grant comes later, at the button, when this
    // message has long been handled.
    RewardInfo = data->fragmentInfo;
    ShowPanelData();
}

void GetFragmentPanel::ShowPanelData() {
    IsPlayAnimation = true;
    if (engine::Text* des = popup::TextAt(gameObject(), "Des"))
        des->text = ServerConfigCalc::GetDesByFragmentRewardType(RewardInfo.type) + " *" +
                    engine::FormatGeneral(RewardInfo.count);
    if (engine::GameObject* fx = Explosion.get()) fx->SetActive(true);
    if (engine::GameObject* img = RewardImg.get())
        if (auto* image = img->GetComponent<engine::Image>())
            image->sprite =
                std::string("UIPhoneFragment/") + FragmentRewardName(RewardInfo.type) + "_1";
}

void GetFragmentPanel::OnGetBtn() {
    popup::ButtonSound();
    if (source == 0) {
        PostEventScript::Instance()->SendEvent(CC::EventFragmentsGranted,
                                               FragmentRewardName(RewardInfo.type));
        ChangeData();
        return;
    }
    // Read before the video starts, since Hidding sets source back to 0 if the form closes
    // meanwhile.
    const bool flies = source == 1;
    if (popup::NtSwitchHas('1')) {
        // The callback may run after the form is gone, so it goes through a Ref and checks it
        // instead of using this.
        engine::Ref<GetFragmentPanel> self(this);
        popup::PlayVideo(
            [self, flies] {
                GetFragmentPanel* panel = self.get();
                if (!panel) return;
                if (flies) panel->IsFly = true;
                panel->ChangeData();
            },
            kFragmentVideo);
        return;
    }
    // IsFly has to be set before ChangeData closes the form, because Hidding decides there whether
    // the icon flies.
    if (flies) IsFly = true;
    ChangeData();
    popup::PlayVideo([] {}, kFragmentVideo);
}

// Closes the form even when nothing was granted, so the player is not left on a pop-up whose
// button has no effect.
void GetFragmentPanel::ChangeData() {
    if (!GrantFragment(RewardInfo))
        spdlog::info("GetFragmentPanel: no prize of kind {} takes the record; nothing granted",
                     FragmentRewardName(RewardInfo.type));
    CloseUIForm(kTypeName);
}

// Leaves IsFly false, so a declined source 1 reward closes without a flying icon.
void GetFragmentPanel::OnCloseBtn() {
    popup::ButtonSound();
    CloseUIForm(kTypeName);
    popup::Decline();
}
