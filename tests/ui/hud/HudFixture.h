#pragma once

#include "core/GameFixture.h"
#include "core/RunStats.h"
#include "engine/ui/Text.h"
#include "ui/hud/GamePanel.h"
#include "ui/hud/UIEffectPanel.h"

namespace coretest {

/// The game in play with its real HUD and overlay: the run is started as the title's start
/// button starts it; form requests are recorded and reach the real forms.
class HudFixture : public GameFixture {
  protected:
    HudFixture() : GameFixture(7, /*realForms=*/true) {}

    void StartPlay(nlohmann::ordered_json config = FixtureConfig()) {
        StartRun(std::move(config));
        if (HasFatalFailure()) return;
        game->StartPlay();
        UIManger* ui = UIManger::GetInstance();
        hud = dynamic_cast<GamePanel*>(ui->GetLoadedForm("GamePanel"));
        fx = dynamic_cast<UIEffectPanel*>(ui->GetLoadedForm("UIEffectPanel"));
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(fx, nullptr);
        data = DataMgr::GetInstance();
    }
    /// Game seconds at 20 frames a second.
    void Run(float seconds) { scene->RunFor(seconds, 0.05f); }
    /// How often a form was asked for.
    int Requested(const std::string& form) const { return FormRequests(form); }
    std::string Label(const char* path) const {
        engine::GameObject* go = hud->gameObject()->Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool Shown(const char* path) const {
        engine::GameObject* go = hud->gameObject()->Find(path);
        return go && go->activeSelf();
    }
    void SetBullets(int n) { data->AlterUserBulletCount(n - data->GetBulletCount()); }

    GamePanel* hud = nullptr;
    UIEffectPanel* fx = nullptr;
    DataMgr* data = nullptr;
};

}  // namespace coretest
