/*
 * Drives the loading bar frame by frame and hands over to play once the server manager sets
 * IsEnterGame. Update adds up time, refreshes the waiting reason, fills the bar to a hold point
 * and finishes it after that release. The end closes the form, starts the player data and then
 * sends the loading event, in that order.
 */
#include "ui/hud/LoadingPanel.h"

#include <spdlog/spdlog.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"
#include "server/PostEventScript.h"

namespace {
constexpr float kStillSeconds = 0.5f;
constexpr float kHoldAt = 0.8f;
constexpr float kEndAt = 0.99f;
}  // namespace

void LoadingPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    if (engine::GameObject* content = gameObject()->Find("Slider/Content"))
        bar_ = content->GetComponent<engine::Image>();
    if (!bar_) spdlog::error("LoadingPanel: no bar image at Slider/Content");
    if (engine::GameObject* reason = gameObject()->Find("Reason"))
        reason_ = reason->GetComponent<engine::Text>();
}

void LoadingPanel::Display() {
    BaseUIForms::Display();
    Process = 0.0f;
    ShowBar();
    // The loading screen comes up with the server manager, possibly before the game flow
    // controller, which must not be created before the playfield it looks up on creation.
    if (GameMgr* game = GameMgr::PeekInstance()) game->AddUiToList(this);
}

void LoadingPanel::Hidding() {
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
    BaseUIForms::Hidding();
}

void LoadingPanel::Update() {
    // Keeps the closing steps below from running a second time.
    if (IsEnd) return;
    const float dt = engine::Time::deltaTime();
    IntervalTime += dt;
    ShowReason();
    if (IntervalTime <= kStillSeconds) return;
    // This fill stops at the hold. If the game is released earlier, the fill further down runs in
    // the same frame too, so the bar moves at double speed until 0.8.
    if (!IsPauseProcess) {
        Process += dt * Speed;
        ShowBar();
        if (Process >= kHoldAt) IsPauseProcess = true;
    }
    NetInfoMgr* net = NetInfoMgr::PeekInstance();
    if (!net || !net->IsEnterGame) return;
    // From the hold, the remaining 0.19 at 0.5 per second takes about 0.4 s.
    Process += dt * Speed;
    ShowBar();
    if (Process < kEndAt) return;
    IsEnd = true;
    CloseUIForm(kTypeName);
    DataMgr::GetInstance()->DataMgrStart();
    PostEventScript::Instance()->SendNoParaEvent(ConstantConfiguration::EventLoadingDone);
}

void LoadingPanel::ShowBar() {
    if (engine::Image* bar = bar_.get()) bar->setFillAmount(Process);
}

void LoadingPanel::ShowReason() {
    engine::Text* reason = reason_.get();
    if (!reason) return;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    // With no manager the line is emptied, so an old reason does not linger.
    reason->text = net ? net->WaitingReason() : std::string();
}
