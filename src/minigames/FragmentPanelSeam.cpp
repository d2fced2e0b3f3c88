/*
 * Looks up the loaded pop-up afresh on each call and forwards to it, so no pointer is kept that
 * could outlive the form.
 */
#include "minigames/FragmentPanelSeam.h"

#include <spdlog/spdlog.h>

#include "minigames/GetFragmentPanel.h"
#include "ui/framework/UIManger.h"

GetFragmentPanel* FragmentPanelSeam::Panel(const char* what) {
    // A null manager ends in the same warning as a form that is not loaded.
    const UIManger* ui = UIManger::PeekInstance();
    auto* panel =
        ui ? dynamic_cast<GetFragmentPanel*>(ui->GetLoadedForm(GetFragmentPanel::kTypeName))
           : nullptr;
    if (!panel) spdlog::warn("FragmentPanelSeam: GetFragmentPanel is not loaded; {} not run", what);
    return panel;
}

void FragmentPanelSeam::SetUIList() {
    if (GetFragmentPanel* panel = Panel("SetUIList")) panel->SetUIList();
}

void FragmentPanelSeam::SetGuaGuaSource() {
    if (GetFragmentPanel* panel = Panel("SetGuaGuaSource")) panel->SetGuaGuaSource();
}
