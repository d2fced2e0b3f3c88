/*
 * Drives level advance and the fever countdown from bus events while no GamePanel form is loaded.
 * Awake subscribes two handlers and OnDestroy takes them off again; both handlers check for the
 * real HUD first. The fever handler fills Timer, which Update then runs down while GameMgr reports
 * fever.
 */
#include "core/HudStandIn.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "ui/framework/UIManger.h"

using CC = ConstantConfiguration;

void HudStandIn::Awake() {
    if (auto* bus = MessageCenterLogic::GetInstance()) {
        bus->Register(CC::GameOver, MessageAction(this, &HudStandIn::OnGameOver));
        bus->Register(CC::StartFeverMode, MessageAction(this, &HudStandIn::OnStartFeverMode));
    }
}

void HudStandIn::OnDestroy() {
    if (auto* bus = MessageCenterLogic::PeekInstance()) {
        // Freshly built actions match the registered ones, because equality compares target and
        // method, not the callable.
        bus->Remove(CC::GameOver, MessageAction(this, &HudStandIn::OnGameOver));
        bus->Remove(CC::StartFeverMode, MessageAction(this, &HudStandIn::OnStartFeverMode));
    }
}

void HudStandIn::OnGameOver(const MessageData*) {
    if (RealHudExists()) return;
    if (GameMgr* g = GameMgr::GetInstance()) g->OnGameOverChooseNextLevel(PassLevelCount);
}

bool HudStandIn::RealHudExists() {
    const UIManger* ui = UIManger::PeekInstance();
    return ui && ui->GetLoadedForm("GamePanel") != nullptr;
}

void HudStandIn::OnStartFeverMode(const MessageData*) {
    if (RealHudExists()) return;
    const auto seconds =
        ConfigRead::Float(NetInfoMgr::GetInstance()->InitData.fever_time, "fever_time");
    // Without a duration nothing has changed yet: Timer, game flow and music stay as they were.
    if (!seconds) return;
    Timer = *seconds;
    if (GameMgr* g = GameMgr::GetInstance()) g->OnFeverStart();
    MusicMgr::GetInstance()->PlayBg(MusicType::SceneMusic::Fever);
}

void HudStandIn::OnHudDisplay() {
    if (engine::PlayerPrefs::GetInt(CC::ShowFirstGetMoneyPanel) != 0) return;
    // Written before the form is shown, so a repeated call returns above.
    engine::PlayerPrefs::SetInt(CC::ShowFirstGetMoneyPanel, 1);
    if (GameMgr* g = GameMgr::GetInstance()) g->ShowForm("FirstGetMoneyPanel");
}

void HudStandIn::Update() {
    GameMgr* g = GameMgr::PeekInstance();
    if (!g || !g->IsStartFever) return;
    if (Timer <= 0.0f) {
        MusicMgr::GetInstance()->PlayBg(MusicType::SceneMusic::None);
        if (g->OnFeverEnd()) g->ShowForm("FeverSettlementPanel");
        spdlog::info("HudStandIn: fever over");
        return;
    }
    // Clamped at zero, so the end comes one Update later: 0.01 s left minus a 0.016 s frame gives
    // 0, and the next call takes the branch above.
    Timer = std::max(Timer - engine::Time::deltaTime(), 0.0f);
}
