/*
 * Runs the chest pop-up from the draw of a reward to the end of the reward level. Display draws
 * the reward and keeps it as text, which is both shown and later parsed by Pay. Two flags guard
 * the buttons: AniIsFinish opens them once the card has grown, and settled_ shuts them after the
 * box is paid or left. Both ways out go through StartEnd, which reports to GameMgr and closes the
 * form after a short delay.
 */
#include "ui/hud/RewardBoxPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/LoomHelper.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {
constexpr const char* kShowGetBtn = "ShowGetBtn";
constexpr const char* kEnd = "RewardBoxEnd";
}  // namespace

void RewardBoxPanel::Deserialize(const nlohmann::json& j) {
    CoinSprite = engine::fields::String(j, "CoinSprite", CoinSprite);
    MoneySprite = engine::fields::String(j, "MoneySprite", MoneySprite);
}

void RewardBoxPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    content_ = root->Find("Content");
    icon_ = root->Find("Content/Icon");
    value_ = popup::TextAt(root, "Content/Value");
    doubleBtn_ = root->Find("Content/DoubleBtn");
    getBtn_ = root->Find("Content/GetBtn");
    // Looked up by name: the template places it behind the chest, inside the card.
    burst_ = LoomHelper::FindTheChildNode(root, "SoulExplosionOrange");
    RigisterButtonObjectEvent("DoubleBtn", [this](engine::GameObject*) { OnDoubleBtn(); });
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    // Null when the template has no DoubleBtn; PlayPulse and Hidding both check for that.
    BtnTween = popup::MakePulse(doubleBtn_.get());
}

void RewardBoxPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    engine::Haptics::Play(engine::HapticPattern::Success);
    // The form is reused between showings, so both guards are reset before the new animation
    // starts.
    settled_ = false;
    AniIsFinish = false;
    if (engine::GameObject* card = content_.get()) {
        card->transform().setLocalScale(glm::vec3(0.0f));
        engine::Ref<RewardBoxPanel> self(this);
        engine::DOScale(card->transform(), 1.0f, 0.3f)
            ->SetEase(engine::Ease::OutQuad)
            .OnComplete([self] {
                RewardBoxPanel* panel = self.get();
                if (!panel) return;
                panel->AniIsFinish = true;
                if (engine::GameObject* burst = panel->burst_.get()) burst->SetActive(true);
            });
    } else {
        // With no card there is no tween to set the flag, and both buttons would stay dead.
        AniIsFinish = true;
    }

    RewardType = ServerConfigCalc::GetRewardObType(ServerConfigCalc::GetRewardObList());
    std::string sprite;
    if (RewardType == ObstacleType::MoneyObstacle) {
        // The amount is turned into text once and Pay reads that text back, so what is paid is
        // what the player was shown.
        RewardValue = engine::FormatGeneral(ServerConfigCalc::GetRewardLevelBoxMoneyValue());
        sprite = MoneySprite;
    } else {
        RewardValue = ServerConfigCalc::GetRewardLevelBoxCoinValue().ToString();
        sprite = CoinSprite;
    }
    if (engine::GameObject* icon = icon_.get())
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
    if (engine::Text* value = value_.get()) value->text = RewardValue;

    popup::PlayPulse(BtnTween, doubleBtn_.get());
    // The get button starts hidden at each showing. With '1' in the switch it appears after 3
    // seconds; without it the button stays hidden and DoubleBtn is the way out.
    if (engine::GameObject* get = getBtn_.get()) get->SetActive(false);
    if (popup::NtSwitchHas('1')) {
        Invoke(kShowGetBtn, 3.0f, [this] {
            if (engine::GameObject* get = getBtn_.get()) get->SetActive(true);
        });
    }
}

void RewardBoxPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    AniIsFinish = false;
    if (engine::GameObject* burst = burst_.get()) burst->SetActive(false);
    if (engine::GameObject* get = getBtn_.get()) get->SetActive(false);
    if (engine::PlayerPrefs::GetInt(CC::FirstRewardBox) == 0) {
        const NetInfoMgr* net = NetInfoMgr::PeekInstance();
        const bool review =
            net && net->NetServerData.apple_pie == std::optional<std::string>("apple");
        if (!review) GameMgr::GetInstance()->ShowEvaluatePanel();
        // Written whether or not the evaluation panel was shown, so that only the first closing of
        // a reward box can bring it up.
        engine::PlayerPrefs::SetInt(CC::FirstRewardBox, 1);
    }
    if (BtnTween) BtnTween->Pause();
}

void RewardBoxPanel::OnDoubleBtn() {
    popup::ButtonSound();
    if (!AniIsFinish || settled_) return;
    // With '1' the reward waits for the video's callback, and settled_ stays false meanwhile. The
    // callback therefore checks it again: if the box was left or paid in between, it does nothing.
    if (popup::NtSwitchHas('1')) {
        engine::Ref<RewardBoxPanel> self(this);
        popup::PlayVideo(
            [self] {
                if (RewardBoxPanel* panel = self.get(); panel && !panel->settled_) panel->Pay();
            },
            "12");
    } else {
        // Without '1' the tap itself pays, and the video follows with an empty callback so that
        // watching it adds nothing.
        Pay();
        popup::PlayVideo([] {}, "12");
    }
}

void RewardBoxPanel::OnGetBtn() {
    popup::ButtonSound();
    if (!AniIsFinish || settled_) return;
    settled_ = true;
    StartEnd();
    popup::Decline();
}

void RewardBoxPanel::Pay() {
    // Set before the flight starts, so that a further tap or a late video callback cannot pay
    // again.
    settled_ = true;
    if (RewardType == ObstacleType::MoneyObstacle) {
        const auto money = engine::TryParseFloat(RewardValue);
        if (money)
            popup::FlyMoney(icon_.get(), *money, kTypeName);
        else
            spdlog::error("RewardBoxPanel: reward {} does not read as money", RewardValue);
    } else {
        const auto coins = engine::BigInteger::TryParse(RewardValue);
        if (coins)
            popup::FlyCoins(icon_.get(), *coins, kTypeName);
        else
            spdlog::error("RewardBoxPanel: reward {} does not read as coins", RewardValue);
    }
    // Runs even when the text could not be parsed: the error is logged, nothing is paid, and the
    // box still closes instead of trapping the player.
    StartEnd();
}

void RewardBoxPanel::StartEnd() {
    // The 0.2 s delay is much shorter than the icon flight, which takes at least 1.8 s. Closing
    // the form does not disturb the flight, since the overlay owns the icons and read their start
    // point at launch. The get button comes here too, so OnRewardBoxPaidOut also runs when nothing
    // was paid.
    Invoke(kEnd, 0.2f, [this] {
        GameMgr::GetInstance()->OnRewardBoxPaidOut();
        CloseUIForm(kTypeName);
    });
}
