#include "ui/hud/StartFlowWiring.h"

#include "core/GameMgr.h"
#include "server/PostEventScript.h"
#include "ui/framework/UIManger.h"

void WireGameMgrToFormsAndEventLog(GameMgr& game) {
    game.hooks.ShowUIForms = [](const std::string& name) {
        if (UIManger* ui = UIManger::GetInstance()) ui->ShowUIForms(name);
    };
    game.hooks.CloseUIForms = [](const std::string& name) {
        if (UIManger* ui = UIManger::GetInstance()) ui->CloseOrReturnUIForms(name);
    };
    game.hooks.IsAnyPopUpFormOpen = [] {
        const UIManger* ui = UIManger::PeekInstance();
        return ui && !ui->GetCurrentFormStack().empty();
    };
    game.hooks.SendEvent = [](const std::string& id, const std::vector<std::string>& params) {
        PostEventScript* reporter = PostEventScript::Instance();
        if (!reporter) return;
        if (params.empty()) {
            reporter->SendNoParaEvent(id);
        } else {
            reporter->SendEvent(id, params.front());
        }
    };
}
