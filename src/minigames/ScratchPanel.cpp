/*
 * Connects the form to the scene's scratch area. Display registers the form with GameMgr and then
 * activates the area through ShowPanel, while Hidding takes the registration back.
 */
#include "minigames/ScratchPanel.h"

#include <spdlog/spdlog.h>

#include "core/GameMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void ScratchPanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::PopUp;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::ReverseChange;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Translucence;
}

void ScratchPanel::Display() {
    BaseUIForms::Display();
    GameMgr::GetInstance()->AddUiToList(this);
    ShowPanel();
}

void ScratchPanel::Hidding() {
    BaseUIForms::Hidding();
    if (GameMgr* game = GameMgr::PeekInstance()) game->RemoveUiFromList(this);
}

void ScratchPanel::ShowPanel() {
    if (!ScratchPanelTrans) {
        engine::GameObject* area = GameMgr::GetInstance()->ScrachPanlTrans.get();
        // ScratchPanelTrans stays empty on this path, so the next display looks for the area
        // again.
        if (!area) {
            spdlog::error("ScratchPanel: the scene has no scratch area; no card to show");
            return;
        }
        // The area is moved under the form before its position, scale and stretch are set, because
        // these are relative to the parent.
        area->SetParent(gameObject(), false);
        area->transform().setLocalPosition(glm::vec3(0.0f));
        area->transform().setLocalScale(glm::vec3(1.0f));
        if (auto* rt = area->GetComponent<engine::RectTransform>()) rt->SetStretch();
        ScratchPanelTrans = area;
    }
    ScratchPanelTrans->SetActive(true);
}
