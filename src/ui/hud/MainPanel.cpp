#include "ui/hud/MainPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/GameMgr.h"
#include "server/PostEventScript.h"
#include "ui/hud/StartFlowWiring.h"

void MainPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("StartGameBtn", [this](engine::GameObject*) { OnStartGameBtn(); });
}

void MainPanel::OnStartGameBtn() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
    PostEventScript::Instance()->SendNoParaEvent("1002");
    GameMgr* game = GameMgr::GetInstance();
    game->IsStartGame = true;
    CloseUIForm(kTypeName);
    // Forms not built yet are stood in for; their slots then stay empty.
    game->CurUIEffectPanel = ShowGameForm("UIEffectPanel");
    game->CurGamePanel = ShowGameForm("GamePanel");
    game->LoadCurrentGameLevel(false);
}
