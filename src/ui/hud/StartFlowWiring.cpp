#include "ui/hud/StartFlowWiring.h"

#include "core/GameMgr.h"
#include "server/PostEventScript.h"
#include "ui/framework/FormRegistry.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/MissingFormStandIn.h"

BaseUIForms* ShowGameForm(const std::string& name) {
    if (!FormRegistry::Has(name)) {
        MissingFormStandIn::Show(name);
        return nullptr;
    }
    UIManger* ui = UIManger::GetInstance();
    return ui ? ui->ShowUIForms(name) : nullptr;
}

void CloseGameForm(const std::string& name) {
    if (!FormRegistry::Has(name)) {
        MissingFormStandIn::Close(name);
        return;
    }
    if (UIManger* ui = UIManger::GetInstance()) ui->CloseOrReturnUIForms(name);
}

void WireGameMgrToFormsAndEventLog(GameMgr& game) {
    game.hooks.ShowUIForms = [](const std::string& name) { ShowGameForm(name); };
    game.hooks.CloseUIForms = [](const std::string& name) { CloseGameForm(name); };
    game.hooks.IsAnyPopUpFormOpen = [] {
        const UIManger* ui = UIManger::PeekInstance();
        return ui && !ui->GetCurrentFormStack().empty();
    };
    game.hooks.SendEvent = [](const std::string& id, const std::vector<std::string>& params) {
        PostEventScript* reporter = PostEventScript::Instance();
        if (!reporter) return;
        // The reporter has separate calls for events with and without a parameter. For {"3", "7"}
        // only "3" is sent.
        if (params.empty()) {
            reporter->SendNoParaEvent(id);
        } else {
            reporter->SendEvent(id, params.front());
        }
    };
}
