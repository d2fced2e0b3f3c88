/*
 * Shows one wheel prize and settles it once, either by paying it or by letting it go. The form is
 * displayed first, and the message that follows brings the type and amount text, which stay in the
 * Cur fields until payment reads them. Two flags guard the buttons: AniFinish holds them back
 * until the opening animation ends, and unpaid_ is raised by the message and dropped by whichever
 * button settles the prize. Payment goes by type: balls are added to the balance here, while money
 * and coins are handed to a flight that starts at the prize icon.
 */
#include "minigames/TurnTableEndPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/text/BigInteger.h"
#include "engine/text/Parse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/CalcMgr.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {
constexpr const char* kVideo = "13";
}

void TurnTableEndPanel::Deserialize(const nlohmann::json& j) {
    BallSprite = engine::fields::String(j, "BallSprite", BallSprite);
    CoinSprite = engine::fields::String(j, "CoinSprite", CoinSprite);
    MoneySprite = engine::fields::String(j, "MoneySprite", MoneySprite);
}

void TurnTableEndPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    engine::GameObject* root = gameObject();
    RewardIcon = popup::ImageAt(root, "Content/RewardIcon");
    RewardValue = popup::TextAt(root, "Content/RewardValue");
    DoubleBtn = root->Find("Content/DoubleBtn");
    GetBtn = root->Find("Content/GetBtn");
    Content = root->Find("Content");
    SoulExplosionOrange = root->Find("SoulExplosionOrange");
    // The handlers are bound to this object by name, while the object references above serve to
    // animate and to show or hide the same buttons.
    RigisterButtonObjectEvent("DoubleBtn", [this](engine::GameObject*) { OnDoubleBtn(); });
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
    MessageCenterLogic::GetInstance()->Register(CC::OpenTurnTableEndPanel,
                                                MessageAction(this, &TurnTableEndPanel::OnOpen));
    BtnTween = popup::MakePulse(DoubleBtn.get());
}

void TurnTableEndPanel::OnDestroy() {
    // The bus is peeked and tested because it may be absent at teardown. The action is built from
    // the same object and method as in Awake, so that it matches the registration made there.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::OpenTurnTableEndPanel, MessageAction(this, &TurnTableEndPanel::OnOpen));
}

void TurnTableEndPanel::OnOpen(const MessageData* data) {
    if (!data) {
        spdlog::warn("TurnTableEndPanel: opened without a prize");
        return;
    }
    CurRewardType = data->valueString;
    CurRewardValue = data->valueString2;
    // Arms the payment for this prize. Without it VideoSuccess returns at once, so a form
    // displayed without its message pays nothing.
    unpaid_ = true;
    ShowContent(CurRewardType, CurRewardValue);
}

void TurnTableEndPanel::ShowContent(const std::string& type, const std::string& num) {
    std::string sprite, text;
    if (type == "ball") {
        sprite = BallSprite;
        text = num;
    } else if (type == "dollar") {
        sprite = MoneySprite;
        text = num;
    } else if (type == "gold") {
        sprite = CoinSprite;
        // Coins alone are converted for display. CurRewardValue keeps the raw text, and that is
        // what gets parsed for payment, so a shortened display does not change the amount paid.
        text = CalcMgr::CoinShowConvert(num);
    } else {
        // An unknown type leaves the icon and text of the previous prize in place, and
        // AddPlayerData has no branch for it either.
        return;
    }
    if (engine::Image* icon = RewardIcon.get()) icon->sprite = sprite;
    if (engine::Text* value = RewardValue.get()) value->text = text;
}

void TurnTableEndPanel::Display() {
    BaseUIForms::Display();
    engine::Haptics::Play(engine::HapticPattern::Success);
    GameMgr::GetInstance()->AddUiToList(this);
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    // Lowered before the animation starts, so a press during the 0.3 s of growth is ignored by
    // both button handlers.
    AniFinish = false;
    if (engine::GameObject* content = Content.get()) {
        content->transform().setLocalScale(glm::vec3(0.0f));
        // The tween can outlast the form, so its handler holds a reference that tests false once
        // the form is destroyed, not a bare this.
        engine::Ref<TurnTableEndPanel> self(this);
        engine::DOScale(content->transform(), 1.0f, 0.3f)
            ->SetEase(engine::Ease::OutQuad)
            .OnComplete([self] {
                if (!self) return;
                self->AniFinish = true;
                if (engine::GameObject* burst = self->SoulExplosionOrange.get())
                    burst->SetActive(true);
            });
    } else {
        // With no content object there is no tween to finish, and the buttons would stay dead
        // unless the flag were raised here.
        AniFinish = true;
    }
    // Hidding switches this button off again, so each opening with the switch on begins without it
    // and waits the 3 s anew.
    if (popup::NtSwitchHas('1')) {
        engine::Ref<engine::GameObject> get = GetBtn;
        Invoke("DelayGetBtn", 3.0f, [get] {
            if (get) get->SetActive(true);
        });
    }
    popup::PlayPulse(BtnTween, DoubleBtn.get());
}

void TurnTableEndPanel::Hidding() {
    BaseUIForms::Hidding();
    AniFinish = false;
    if (GameMgr* game = GameMgr::PeekInstance()) {
        game->RemoveUiFromList(this);
        game->PostEvent(CC::EventRewardGamePlayed, {"slot"});
    }
    if (engine::GameObject* burst = SoulExplosionOrange.get()) burst->SetActive(false);
    if (engine::GameObject* get = GetBtn.get()) get->SetActive(false);
    if (BtnTween) BtnTween->Pause();
}

void TurnTableEndPanel::OnDoubleBtn() {
    if (!AniFinish) return;
    popup::ButtonSound();
    engine::Ref<TurnTableEndPanel> self(this);
    // With the switch on, payment waits for the video's callback, which may come after the form is
    // gone, hence the guarded reference. With it off, the prize is paid first and the video's
    // callback is empty, so the outcome of the video has no effect on the prize.
    if (popup::NtSwitchHas('1')) {
        popup::PlayVideo(
            [self] {
                if (self) self->VideoSuccess();
            },
            kVideo);
    } else {
        VideoSuccess();
        popup::PlayVideo([] {}, kVideo);
    }
}

void TurnTableEndPanel::VideoSuccess() {
    if (!unpaid_) return;  // one prize, one payment
    unpaid_ = false;
    // The form closes before the payment. Hidding does not touch the type and amount, so
    // AddPlayerData can still read them afterwards.
    CloseUIForm(kTypeName);
    AddPlayerData(1);
}

// An amount that does not parse is logged and pays nothing. The amount is multiplied after
// parsing, so "50" at rate 2 pays 100.
void TurnTableEndPanel::AddPlayerData(int rate) {
    engine::GameObject* from = RewardIcon ? RewardIcon->gameObject() : nullptr;
    if (CurRewardType == "ball") {
        const auto n = engine::TryParseInt(CurRewardValue);
        if (!n) {
            spdlog::error("TurnTableEndPanel: ball prize '{}' is not a number", CurRewardValue);
            return;
        }
        DataMgr::GetInstance()->AlterUserBulletCount(*n * rate);
        if (RunStats* stats = RunStats::PeekInstance()) stats->spin_balls += *n * rate;
    } else if (CurRewardType == "dollar") {
        const auto m = engine::TryParseFloat(CurRewardValue);
        if (!m) {
            spdlog::error("TurnTableEndPanel: money prize '{}' is not a number", CurRewardValue);
            return;
        }
        popup::FlyMoney(from, *m * static_cast<float>(rate), kTypeName);
    } else if (CurRewardType == "gold") {
        // Coin amounts go through BigInteger, so a prize beyond the range of an int is multiplied
        // and paid without overflow.
        const auto c = engine::BigInteger::TryParse(CurRewardValue);
        if (!c) {
            spdlog::error("TurnTableEndPanel: coin prize '{}' is not a number", CurRewardValue);
            return;
        }
        popup::FlyCoins(from, *c * engine::BigInteger(rate), kTypeName);
    }
}

void TurnTableEndPanel::OnGetBtn() {
    if (!AniFinish) return;
    popup::ButtonSound();
    // Dropped before closing, so a video callback arriving after the prize was passed finds
    // nothing to pay.
    unpaid_ = false;
    CloseUIForm(kTypeName);
    popup::Decline();
}
