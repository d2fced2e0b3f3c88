/*
 * Places one shared mask panel behind a given form and tints it by mask kind. Awake caches the
 * canvas, the panel and the camera with its starting depth; SetMaskWindow reorders siblings and
 * raises the depth, and CancelMaskWindow hides the panel and restores the depth. Cached references
 * are tested before use, so a missing panel or camera skips only its own steps.
 */
#include "ui/framework/UIMaskMgr.h"

#include <spdlog/spdlog.h>

#include "engine/ui/Image.h"
#include "ui/framework/LoomHelper.h"

void UIMaskMgr::Awake() {
    engine::GameObject* canvas = scene().FindWithTag(SysDefine::SYS_TAG_CANVAS);
    _GoCanvasRoot = canvas;
    if (!canvas) spdlog::error("UIMaskMgr: no object tagged '{}'", SysDefine::SYS_TAG_CANVAS);
    _TraUIScriptsNode = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_SCRIPTMANAGER_NODE);
    if (_TraUIScriptsNode)
        LoomHelper::AddChildNodeToParentNode(_TraUIScriptsNode.get(), gameObject());
    // The top panel is the canvas itself, so the sibling moves made through it reorder the whole
    // canvas, not one layer.
    _GoTopPanel = canvas;
    _GoMaskPanel = LoomHelper::FindTheChildNode(canvas, "_UIMaskPanel");
    if (!_GoMaskPanel) spdlog::error("UIMaskMgr: the canvas has no '_UIMaskPanel'");
    engine::GameObject* cam = scene().FindWithTag("UICamera");
    _UICamera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    if (_UICamera)
        _OriginalUICameraDepth = _UICamera->depth;
    else
        spdlog::warn("UI_Camera is Null!,Please Check!");
}

void UIMaskMgr::SetMaskWindow(engine::GameObject* goDisplayUIForms, UIFormLucenyType lucenyType) {
    if (engine::GameObject* top = _GoTopPanel.get()) top->SetAsLastSibling();
    engine::GameObject* mask = _GoMaskPanel.get();
    auto show = [&](glm::vec4 colour) {
        if (!mask) return;
        mask->SetActive(true);
        if (auto* img = mask->GetComponent<engine::Image>()) img->color = colour;
    };
    switch (lucenyType) {
        case UIFormLucenyType::Lucency:
            show({1.0f, 1.0f, 1.0f, 0.0f});
            break;
        case UIFormLucenyType::Translucence:
            // 220 / 255 is about 0.86 and 50 / 255 about 0.20, a light grey that is mostly
            // see-through.
            show({220 / 255.0f, 220 / 255.0f, 220 / 255.0f, 50 / 255.0f});
            break;
        case UIFormLucenyType::ImPenetrable:
            show({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 200 / 255.0f});
            break;
        case UIFormLucenyType::Penetrable:
            if (mask && mask->activeSelf()) mask->SetActive(false);
            break;
    }
    // Order matters: the mask goes last, then the form goes after it, which leaves the mask
    // directly behind when both share a parent.
    if (mask) mask->SetAsLastSibling();
    if (goDisplayUIForms) goDisplayUIForms->SetAsLastSibling();
    // Adds to the current depth on each call: from 1, two calls give 201, and one cancel returns
    // to 1.
    if (engine::Camera* cam = _UICamera.get()) cam->depth += 100.0f;
}

void UIMaskMgr::CancelMaskWindow() {
    if (engine::GameObject* top = _GoTopPanel.get()) top->SetAsFirstSibling();
    if (engine::GameObject* mask = _GoMaskPanel.get(); mask && mask->activeSelf())
        mask->SetActive(false);
    if (engine::Camera* cam = _UICamera.get()) cam->depth = _OriginalUICameraDepth;
}
