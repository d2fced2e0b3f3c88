#include "minigames/FragmentPanelSeam.h"

#include <spdlog/spdlog.h>

#include "minigames/GetFragmentPanel.h"
#include "ui/framework/UIManger.h"

void FragmentPanelSeam::SetUIList() {
    const UIManger* ui = UIManger::PeekInstance();
    auto* panel =
        ui ? dynamic_cast<GetFragmentPanel*>(ui->GetLoadedForm(GetFragmentPanel::kTypeName))
           : nullptr;
    if (!panel) {
        spdlog::warn("FragmentPanelSeam: GetFragmentPanel is not loaded; SetUIList not run");
        return;
    }
    panel->SetUIList();
}
