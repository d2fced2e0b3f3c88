#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class GameObject;
}

/// The scratch card's form. The card itself lives on the scene's scratch area
/// (GameMgr.ScrachPanlTrans, with ScratchManager_kem), which the form takes in and stretches
/// over itself on its first display; showing and hiding the form shows and hides the area,
/// which deals, reveals and pays. Blocks shooting while shown.
class ScratchPanel : public engine::ComponentT<ScratchPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ScratchPanel";

    /// The scratch area; null until the first display.
    engine::Ref<engine::GameObject> ScratchPanelTrans;

    void Awake() override;
    void Display() override;
    void Hidding() override;
    /// Takes the scene's scratch area in (first display) and activates it.
    void ShowPanel();
};
