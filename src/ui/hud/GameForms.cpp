/*
 * Chooses the handler by a registry lookup made separately for show and for close, so a name must
 * stay registered, or unregistered, between the two calls to reach the same handler.
 */
#include "ui/hud/GameForms.h"

#include "ui/framework/FormRegistry.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/MissingFormStandIn.h"

engine::Component* GameForms::ShowUIForms(const std::string& name) {
    if (!FormRegistry::Has(name)) {
        MissingFormStandIn::GetInstance()->Show(name);
        return nullptr;
    }
    UIManger* ui = UIManger::GetInstance();
    return ui ? ui->ShowUIForms(name) : nullptr;
}

void GameForms::CloseUIForms(const std::string& name) {
    if (!FormRegistry::Has(name)) {
        MissingFormStandIn::GetInstance()->Close(name);
        return;
    }
    if (UIManger* ui = UIManger::GetInstance()) ui->CloseOrReturnUIForms(name);
}

bool GameForms::IsAnyPopUpFormOpen() const {
    const UIManger* ui = UIManger::PeekInstance();
    return ui && !ui->GetCurrentFormStack().empty();
}
