#include "ui/hud/MainPanel.h"

#include <spdlog/spdlog.h>

#include "core/GameMgr.h"
#include "server/PostEventScript.h"
#include "ui/framework/UIManger.h"

void MainPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("StartGameBtn", [this](engine::GameObject*) { OnStartGameBtn(); });
}

void MainPanel::OnStartGameBtn() {
    PostEventScript::Instance()->SendNoParaEvent("1002");
    GameMgr* game = GameMgr::GetInstance();
    game->IsStartGame = true;
    CloseUIForm(kTypeName);
    UIManger* ui = UIManger::GetInstance();
    game->CurUIEffectPanel = ui->ShowUIForms("UIEffectPanel");
    game->CurGamePanel = ui->ShowUIForms("GamePanel");
    game->LoadCurrentGameLevel(false);
}
