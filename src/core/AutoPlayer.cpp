#include "core/AutoPlayer.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "playfield/CannonBase.h"
#include "playfield/LevelBase.h"
#include "playfield/ObstacleBase.h"
#include "playfield/TouchMgr.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/GamePanel.h"

namespace {

constexpr const char* kMainPanel = "MainPanel";
constexpr const char* kStartButton = "Canvas/PopUp/MainPanel/StartGameBtn";
constexpr const char* kFirstGetMoneyPanel = "FirstGetMoneyPanel";
constexpr const char* kFirstGetMoneyButton = "Canvas/PopUp/FirstGetMoneyPanel/Content/GetBtn";
constexpr const char* kBirdButton = "Canvas/Normal/GamePanel/NiaoImage/NiaoBtn";

engine::ScriptedInput* Script() {
    auto* input = engine::InputSystem::Get();
    return input ? dynamic_cast<engine::ScriptedInput*>(input->source()) : nullptr;
}

bool Showing(const char* form) {
    const UIManger* ui = UIManger::PeekInstance();
    const BaseUIForms* f = ui ? ui->GetLoadedForm(form) : nullptr;
    return f && f->gameObject()->activeInHierarchy();
}

}  // namespace

bool AutoPlayer::TapButtonOf(const char* form, const char* buttonPath) {
    if (!Showing(form)) return false;
    engine::ScriptedInput* script = Script();
    if (!script) {
        spdlog::warn("AutoPlayer: the input source is not scripted; {} not tapped", buttonPath);
        return true;
    }
    if (!script->idle()) return true;  // the tap before this one is still being played
    spdlog::info("AutoPlayer: tapping {}", buttonPath);
    script->TapElement(buttonPath);
    ++buttonTaps;
    return true;
}

void AutoPlayer::Update() {
    GameMgr* g = GameMgr::PeekInstance();
    if (!g) return;
    if (!g->IsStartGame) {
        TapButtonOf(kMainPanel, kStartButton);
        return;
    }
    if (TapButtonOf(kFirstGetMoneyPanel, kFirstGetMoneyButton)) return;
    if (TapFlyingBird()) return;
    if (engine::Time::frameCount() % kTapEveryFrames != 0) return;
    if (!g->IsStartGame) return;
    const TouchMgr* touch = TouchMgr::PeekInstance();
    if (touch && !touch->CanTouch) return;
    // Out of bullets a tap only brings the bullet offer again; wait for the stock instead.
    const DataMgr* data = DataMgr::PeekInstance();
    if (!g->IsStartFever && !g->IsRewardLevel && data && data->GetBulletCount() <= 0) return;
    const CannonBase* cannon = g->UseCannon.get();
    if (!cannon || cannon->IsGuning()) return;
    engine::ScriptedInput* script = Script();
    if (!script) {
        spdlog::warn("AutoPlayer: the input source is not scripted; nothing tapped");
        return;
    }
    if (!script->idle()) return;
    // Count the taps since something last went in this level.
    LevelBase* level = g->CurrentLevel.get();
    int drops = 0;
    if (level)
        for (const auto& [kind, n] : level->DroppedByKind()) drops += n;
    if (level != lastLevel_.get() || drops != lastDropTotal_) misses_ = 0;
    lastLevel_ = level;
    lastDropTotal_ = drops;
    if (auto target = ChooseTarget()) {
        ++misses_;
        script->Tap(*target);
        ++taps;
    }
}

bool AutoPlayer::TapFlyingBird() {
    const UIManger* ui = UIManger::PeekInstance();
    const auto* hud = ui ? dynamic_cast<const GamePanel*>(ui->GetLoadedForm("GamePanel")) : nullptr;
    const engine::GameObject* bird = hud ? hud->BirdButton() : nullptr;
    if (!bird || !bird->activeInHierarchy()) return false;
    const auto* rt = bird->GetComponent<engine::RectTransform>();
    // A player taps the bird once it is well inside the screen.
    const engine::Rect r = rt ? rt->screenRect() : engine::Rect{};
    const float w = static_cast<float>(engine::Screen::width());
    if (r.min.x < 0.1f * w || r.max.x > 0.9f * w) return false;
    engine::ScriptedInput* script = Script();
    if (!script || !script->idle()) return true;
    spdlog::info("AutoPlayer: tapping the flying bird");
    script->TapElement(kBirdButton);
    ++buttonTaps;
    return true;
}

std::optional<glm::vec2> AutoPlayer::ChooseTarget() {
    GameMgr* g = GameMgr::PeekInstance();
    engine::Camera* cam = engine::Camera::main();
    LevelBase* level = g ? g->CurrentLevel.get() : nullptr;
    if (!cam || !level) return std::nullopt;
    std::vector<ObstacleBase*> obs;
    level->gameObject()->GetComponentsInChildren<ObstacleBase>(obs);
    std::vector<glm::vec2> points;
    const engine::EventSystem* events = scene().GetSystem<engine::EventSystem>();
    for (ObstacleBase* ob : obs) {
        if (ob->IsGone()) continue;
        glm::vec3 p = ob->transform().position();
        if (p.y < 0.2f) continue;  // already down
        p.y -= kAimDropPerMiss * static_cast<float>(misses_ % 5);
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f ||
            s.x > static_cast<float>(engine::Screen::width()) ||
            s.y > static_cast<float>(engine::Screen::height()))
            continue;
        // A player does not aim through a button of the HUD.
        if (events && events->Raycast({s.x, s.y})) continue;
        points.emplace_back(s.x, s.y);
    }
    if (points.empty()) return std::nullopt;
    const int i = scene().random().Range(0, static_cast<int>(points.size()));
    return points[static_cast<std::size_t>(i)];
}
