/*
 * Loads UI forms on demand and moves them in and out of two collections, a shown list and a pop-up
 * stack, according to each form's show mode. ShowUIForms finds or loads the form and hands it to
 * one entry method; CloseOrReturnUIForms picks the exit method by the same mode, so a form's mode
 * must not change while it is showing. Loaded forms stay recorded after closing and are reused.
 * Awake has to run first, since it fills the path table and the layer nodes that loading depends
 * on.
 */
#include "ui/framework/UIManger.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "ui/framework/ConfigManagerByJson.h"
#include "ui/framework/FormRegistry.h"
#include "ui/framework/LoomHelper.h"
#include "ui/framework/ResourcesMgr.h"

void UIManger::Awake() {
    FormRegistry::RegisterAll(scene().resources().registry());
    engine::EventSystem::current();
    _DicALLUIForms.clear();
    _DicCurrentShowUIForms.clear();
    _DicFormsPaths.clear();
    _StaCurrentUIForms.clear();

    // The canvas must be cloned before the tag lookup, and the layer nodes are then searched under
    // the object that lookup finds.
    ResourcesMgr::GetInstance()->LoadAsset(SysDefine::SYS_PATH_CANVAS, false);
    engine::GameObject* canvas = scene().FindWithTag(SysDefine::SYS_TAG_CANVAS);
    _TraCanvasTransfrom = canvas;
    if (!canvas) spdlog::error("UIManger: no canvas tagged '{}'", SysDefine::SYS_TAG_CANVAS);
    _TraNormal = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_NORMAL_NODE);
    _TraFixed = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_FIXED_NODE);
    _TraPopUp = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_POPUP_NODE);
    _Top = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_TOP_NODE);
    _TraUIScripts = LoomHelper::FindTheChildNode(canvas, SysDefine::SYS_SCRIPTMANAGER_NODE);
    // Moves this manager's own object under the canvas's script node, so it is part of the canvas
    // tree before DontDestroyOnLoad is called on the canvas.
    if (_TraUIScripts) LoomHelper::AddChildNodeToParentNode(_TraUIScripts.get(), gameObject());
    if (canvas) scene().DontDestroyOnLoad(canvas);

    // Without the form table no form can be shown; the failure is logged, not thrown.
    try {
        ConfigManagerByJson config(SysDefine::SYS_PATH_UIFORMS_CONFIG_INFO);
        for (const auto& [name, path] : *config.AppSetting()) _DicFormsPaths[name] = path;
    } catch (const std::exception& e) {
        spdlog::error("UIManger: {}", e.what());
    }
}

BaseUIForms* UIManger::ShowUIForms(const std::string& uiFormName) {
    if (uiFormName.empty()) return nullptr;
    BaseUIForms* form = GetLoadedForm(uiFormName);
    if (!form) form = LoadFormsToAllUIFormsCatch(uiFormName);
    if (!form) return nullptr;
    if (form->CurrentUIType.IsClearReverseChange) ClearStackArray();
    switch (form->CurrentUIType.UIForm_ShowMode) {
        case UIFormShowMode::Normal:
            EnterUIFormsCache(uiFormName, form);
            break;
        case UIFormShowMode::ReverseChange:
            PushUIFormToStack(form);
            break;
        case UIFormShowMode::HideOther:
            EnterUIFormstToCacheHideOther(uiFormName, form);
            break;
    }
    return form;
}

BaseUIForms* UIManger::LoadFormsToAllUIFormsCatch(const std::string& uiFormName) {
    engine::GameObject* clone = nullptr;
    // A name missing from the table and a name with an empty path both leave the clone null and
    // end in the errors below.
    if (auto it = _DicFormsPaths.find(uiFormName);
        it != _DicFormsPaths.end() && !it->second.empty())
        clone = ResourcesMgr::GetInstance()->LoadAsset(it->second, false);
    if (!_TraCanvasTransfrom || !clone) {
        spdlog::error("UIManger: the form '{}' could not be loaded", uiFormName);
        spdlog::error("UIManger: check the canvas and the path of '{}' in {}", uiFormName,
                      SysDefine::SYS_PATH_UIFORMS_CONFIG_INFO);
        return nullptr;
    }
    BaseUIForms* form = clone->GetComponent<BaseUIForms>();
    if (!form) {
        spdlog::error("UIManger: the template of '{}' has no form component", uiFormName);
        return nullptr;
    }
    engine::GameObject* layer = nullptr;
    // The choice of layer relies on the clone having run Awake already, because that is where a
    // form such as EvaluatePanel sets its type.
    switch (form->CurrentUIType.UIForms_Type) {
        case UIFormType::Normal:
            layer = _TraNormal.get();
            break;
        case UIFormType::Fixed:
            layer = _TraFixed.get();
            break;
        case UIFormType::PopUp:
            layer = _TraPopUp.get();
            break;
        case UIFormType::Top:
            layer = _Top.get();
            break;
    }
    if (layer) clone->SetParent(layer, false);
    clone->SetActive(false);
    // The form is recorded only after every check has passed, so a failed load leaves no entry and
    // the next show tries again.
    _DicALLUIForms[uiFormName] = form;
    return form;
}

// Drops the references without calling any form's hooks, and reports whether there was anything to
// drop.
bool UIManger::ClearStackArray() {
    const bool had = !_StaCurrentUIForms.empty();
    _StaCurrentUIForms.clear();
    return had;
}

UIManger::FormList::iterator UIManger::FindShown(const std::string& name) {
    return std::find_if(_DicCurrentShowUIForms.begin(), _DicCurrentShowUIForms.end(),
                        [&](const auto& p) { return p.first == name; });
}

void UIManger::EnterUIFormsCache(const std::string& name, BaseUIForms* form) {
    // A form already listed is left alone, so a second show neither duplicates it nor calls
    // Display again.
    if (FindShown(name) != _DicCurrentShowUIForms.end()) return;
    // Listed before Display runs, so code called from Display already sees IsShown as true.
    _DicCurrentShowUIForms.emplace_back(name, form);
    form->Display();
}

void UIManger::PushUIFormToStack(BaseUIForms* form) {
    if (!_StaCurrentUIForms.empty())
        if (BaseUIForms* top = _StaCurrentUIForms.back().get()) top->Freeze();
    form->Display();
    // The push follows Display, so the form is not yet on top while it displays. With A on the
    // stack and B shown, A freezes, B displays, and the stack then becomes A, B.
    _StaCurrentUIForms.emplace_back(form);
}

void UIManger::EnterUIFormstToCacheHideOther(const std::string& name, BaseUIForms* form) {
    if (FindShown(name) != _DicCurrentShowUIForms.end()) return;
    // Walks a copy, so a Hidding call that shows or closes forms cannot invalidate the loop. The
    // hidden forms stay in their collections, which is how the exit method later finds what to
    // redisplay.
    for (const auto& shown : FormList(_DicCurrentShowUIForms))
        if (BaseUIForms* f = shown.second.get()) f->Hidding();
    const auto stack = _StaCurrentUIForms;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (BaseUIForms* f = it->get()) f->Hidding();
    _DicCurrentShowUIForms.emplace_back(name, form);
    form->Display();
}

void UIManger::CloseOrReturnUIForms(const std::string& strUIFormsName) {
    if (strUIFormsName.empty()) return;
    BaseUIForms* form = GetLoadedForm(strUIFormsName);
    if (!form) return;
    switch (form->CurrentUIType.UIForm_ShowMode) {
        case UIFormShowMode::Normal:
            ExitUIForms(strUIFormsName);
            break;
        case UIFormShowMode::ReverseChange:
            PopUIForms();
            break;
        case UIFormShowMode::HideOther:
            ExitUIFormsFromCacheAndShowOther(strUIFormsName);
            break;
    }
}

void UIManger::ExitUIForms(const std::string& name) {
    auto it = FindShown(name);
    if (it == _DicCurrentShowUIForms.end()) return;
    // The reference is copied out because the erase invalidates the iterator. The entry is gone
    // before Hidding runs, so code called from there sees the form as no longer shown.
    engine::Ref<BaseUIForms> form = it->second;
    _DicCurrentShowUIForms.erase(it);
    if (form) form->Hidding();
}

// Acts on the top entry without looking at any name. The stack is read again after Hidding
// returns, so the form redisplayed is whichever is on top by then. With A, B, C on the stack, C
// hides and B redisplays.
void UIManger::PopUIForms() {
    if (_StaCurrentUIForms.empty()) return;
    engine::Ref<BaseUIForms> top = _StaCurrentUIForms.back();
    _StaCurrentUIForms.pop_back();
    if (top) top->Hidding();
    if (!_StaCurrentUIForms.empty())
        if (BaseUIForms* next = _StaCurrentUIForms.back().get()) next->Redisplay();
}

// Undoes the hiding done by EnterUIFormstToCacheHideOther. The closing form is erased first, so
// the loop does not bring it back. With N in the shown list and A, B on the stack, the redisplay
// order is N, B, A.
void UIManger::ExitUIFormsFromCacheAndShowOther(const std::string& name) {
    auto it = FindShown(name);
    if (it == _DicCurrentShowUIForms.end()) return;
    engine::Ref<BaseUIForms> form = it->second;
    _DicCurrentShowUIForms.erase(it);
    if (form) form->Hidding();
    for (const auto& shown : FormList(_DicCurrentShowUIForms))
        if (BaseUIForms* f = shown.second.get()) f->Redisplay();
    const auto stack = _StaCurrentUIForms;
    for (auto it2 = stack.rbegin(); it2 != stack.rend(); ++it2)
        if (BaseUIForms* f = it2->get()) f->Redisplay();
}

bool UIManger::IsOnTop(const std::string& name) const {
    const BaseUIForms* form = GetLoadedForm(name);
    // The test on the form keeps a name that was never loaded from matching a stack entry whose
    // reference is null.
    return form && !_StaCurrentUIForms.empty() && _StaCurrentUIForms.back().get() == form;
}

BaseUIForms* UIManger::GetLoadedForm(const std::string& name) const {
    auto it = _DicALLUIForms.find(name);
    return it == _DicALLUIForms.end() ? nullptr : it->second.get();
}

bool UIManger::IsShown(const std::string& name) const {
    // Repeats the test in FindShown, which is not const and so cannot be called here.
    return std::any_of(_DicCurrentShowUIForms.begin(), _DicCurrentShowUIForms.end(),
                       [&](const auto& p) { return p.first == name; });
}
