/*
 * Presents a money gift whose size comes from the server configuration and credits it when the
 * button is pressed. Display turns the configured cents into MoneyValue, shows it and starts two
 * looping effects; OnGetBtn passes that same field to DataMgr, so the amount shown and the amount
 * paid have one source. StopEffects serves both as the reset before a new start and as the
 * clean-up in Hidding.
 */
#include "ui/hud/FirstGetMoneyPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"

void FirstGetMoneyPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    if (engine::GameObject* value = gameObject()->Find("Content/Value"))
        value_ = value->GetComponent<engine::Text>();
    sparkle_ = gameObject()->Find("Content/ItemSparkleYellow");
    explosion_ = gameObject()->Find("Content/SoulExplosionOrange");
    RigisterButtonObjectEvent("GetBtn", [this](engine::GameObject*) { OnGetBtn(); });
}

void FirstGetMoneyPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    engine::Haptics::Play(engine::HapticPattern::Success);
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    // Cleared first so that a missing or unreadable first_reward shows and pays 0, not the amount
    // of an earlier showing.
    MoneyValue = 0.0f;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    if (net && net->InitData.first_reward) {
        // The configuration holds cents as text: "250" becomes 250 and then 2.5 in MoneyValue.
        if (auto cents = engine::TryParseFloat(*net->InitData.first_reward)) {
            MoneyValue = *cents / 100.0f;
        } else {
            spdlog::error("FirstGetMoneyPanel: first_reward does not read as a number");
        }
    } else {
        spdlog::error("FirstGetMoneyPanel: no first_reward in the configuration");
    }
    if (engine::Text* value = value_.get()) value->text = engine::FormatGeneral(MoneyValue);
    PlayEffects();
}

void FirstGetMoneyPanel::PlayEffects() {
    // Clears what an earlier showing left behind, so that two sets of transform tweens never run
    // on the same objects.
    StopEffects();
    // The sparkle turns slowly behind the amount; the burst swells and fades, over and over.
    if (engine::GameObject* sparkle = sparkle_.get()) {
        sparkle->SetActive(true);
        engine::Transform& t = sparkle->transform();
        t.setLocalEulerAngles(glm::vec3(0.0f));
        // A target of 360 degrees is the same orientation as the start, so the rotation must be
        // allowed past the shortest way or nothing would move. Linear easing keeps the speed even
        // across the restart of the loop.
        engine::DOLocalRotate(t, glm::vec3(0.0f, 0.0f, 360.0f), kSparkleTurnSeconds,
                              engine::RotateMode::FastBeyond360)
            ->SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    if (engine::GameObject* burst = explosion_.get()) {
        burst->SetActive(true);
        engine::Transform& t = burst->transform();
        t.setLocalScale(glm::vec3(kBurstStartScale));
        engine::DOScale(t, kBurstEndScale, kBurstSeconds)
            ->SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Restart);
        if (auto* image = burst->GetComponent<engine::Image>()) {
            engine::Ref<engine::Image> img(image);
            // Read before the fade begins to lower it; StopEffects writes this value back, so the
            // next fade starts from the full alpha again.
            const float startAlpha = image->color.a;
            // The getter and setter hold a Ref and check it, so a destroyed image is never
            // touched.
            engine::DOTo<float>(
                burst->lifeToken(), [img] { return img ? img->color.a : 0.0f; },
                [img](const float& a) {
                    if (img) img->color.a = a;
                },
                0.0f, kBurstSeconds)
                ->SetLoops(-1, engine::LoopType::Restart);
            burstAlpha_ = startAlpha;
        }
    }
}

void FirstGetMoneyPanel::StopEffects() {
    for (engine::GameObject* effect : {sparkle_.get(), explosion_.get()})
        if (effect) engine::DOKill(effect->transform());
    // burstAlpha_ is negative until PlayEffects has read the image once, so the very first call
    // leaves the template's alpha alone.
    if (engine::GameObject* burst = explosion_.get())
        if (auto* image = burst->GetComponent<engine::Image>())
            if (burstAlpha_ >= 0.0f) image->color.a = burstAlpha_;
}

void FirstGetMoneyPanel::Hidding() {
    StopEffects();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    BaseUIForms::Hidding();
}

void FirstGetMoneyPanel::OnGetBtn() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
    DataMgr::GetInstance()->AlterUserMoneyValue(MoneyValue);
    CloseUIForm(kTypeName);
}
