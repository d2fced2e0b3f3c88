/*
 * Registers the title screen's start button in Awake; a tap plays the button sound and then leaves
 * the whole start sequence to GameMgr::StartPlay, if there is a controller.
 */
#include "ui/hud/MainPanel.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/GameMgr.h"

void MainPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
    RigisterButtonObjectEvent("StartGameBtn", [this](engine::GameObject*) { OnStartGameBtn(); });
}

void MainPanel::OnStartGameBtn() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
    if (GameMgr* game = GameMgr::GetInstance()) game->StartPlay();
}
