#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Singleton.h"
#include "ui/framework/SysDefine.h"

class UIMaskMgr;
template <>
inline const char* engine::SingletonName<UIMaskMgr>() {
    return "_UIMaskMgr";
}

/// Keeps the one full-screen mask panel directly behind the pop-up that is showing, with
/// that pop-up's mask kind, and raises the UI camera's drawing depth while a mask is up.
class UIMaskMgr : public engine::MonoSingleton<UIMaskMgr> {
  public:
    static constexpr const char* kTypeName = "UIMaskMgr";

    /// Finds the canvas, its "_UIScripts" node (parents itself there), the mask panel and
    /// the UI camera, and stores the camera's depth.
    void Awake() override;

    /// Puts the mask of kind `lucenyType` under `goDisplayUIForms`, which moves to the top
    /// of its layer; the camera depth rises by 100.
    void SetMaskWindow(engine::GameObject* goDisplayUIForms, UIFormLucenyType lucenyType);
    /// Hides the mask and puts the camera depth back.
    void CancelMaskWindow();

    engine::GameObject* maskPanel() const { return _GoMaskPanel.get(); }
    engine::Camera* uiCamera() const { return _UICamera.get(); }
    float originalUICameraDepth() const { return _OriginalUICameraDepth; }

  private:
    engine::Ref<engine::GameObject> _GoCanvasRoot;
    engine::Ref<engine::GameObject> _TraUIScriptsNode;
    engine::Ref<engine::GameObject> _GoTopPanel;
    engine::Ref<engine::GameObject> _GoMaskPanel;
    engine::Ref<engine::Camera> _UICamera;
    float _OriginalUICameraDepth = 0.0f;
};
