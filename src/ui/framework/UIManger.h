#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Singleton.h"
#include "ui/framework/BaseUIForms.h"

class UIManger;
template <>
inline const char* engine::SingletonName<UIManger>() {
    return "_UIManager";
}

/// The form manager. On creation it clones the canvas ("Canvas"), finds its layer nodes and
/// reads the form paths ("UIFormsConfigInfo"). Forms are loaded once on first show, parented
/// under their layer node and then shown and closed by name following their show mode:
/// Normal and HideOther forms in the shown-forms cache, ReverseChange forms on the pop-up
/// stack. Failures log and leave every collection as it was.
class UIManger : public engine::MonoSingleton<UIManger> {
  public:
    static constexpr const char* kTypeName = "UIManger";

    void Awake() override;

    /// Shows the form named `uiFormName` (loading it on first use); the form, or null.
    BaseUIForms* ShowUIForms(const std::string& uiFormName);
    /// Closes by the named form's show mode (a ReverseChange name pops whatever is on top).
    void CloseOrReturnUIForms(const std::string& strUIFormsName);
    /// The pop-up stack, bottom first (back() is the top).
    const std::vector<engine::Ref<BaseUIForms>>& GetCurrentFormStack() const {
        return _StaCurrentUIForms;
    }

    /// The loaded form of that name, or null (loading nothing).
    BaseUIForms* GetLoadedForm(const std::string& name) const;
    /// Number of forms loaded, and of forms in the shown-forms cache.
    int LoadedFormCount() const { return static_cast<int>(_DicALLUIForms.size()); }
    int ShownFormCount() const { return static_cast<int>(_DicCurrentShowUIForms.size()); }
    /// Whether the named form is the top of the pop-up stack (closing a ReverseChange form pops
    /// whatever is on top, so a delayed close checks this first).
    bool IsOnTop(const std::string& name) const;
    /// Whether the form is in the shown-forms cache (Normal and HideOther forms).
    bool IsShown(const std::string& name) const;
    /// The form name -> template path table.
    const std::map<std::string, std::string>& FormPaths() const { return _DicFormsPaths; }

  private:
    using FormList = std::vector<std::pair<std::string, engine::Ref<BaseUIForms>>>;

    BaseUIForms* LoadFormsToAllUIFormsCatch(const std::string& uiFormName);
    bool ClearStackArray();
    void EnterUIFormsCache(const std::string& name, BaseUIForms* form);
    void PushUIFormToStack(BaseUIForms* form);
    void EnterUIFormstToCacheHideOther(const std::string& name, BaseUIForms* form);
    void ExitUIForms(const std::string& name);
    void PopUIForms();
    void ExitUIFormsFromCacheAndShowOther(const std::string& name);
    FormList::iterator FindShown(const std::string& name);

    std::map<std::string, std::string> _DicFormsPaths;
    std::map<std::string, engine::Ref<BaseUIForms>> _DicALLUIForms;
    std::vector<engine::Ref<BaseUIForms>> _StaCurrentUIForms;
    FormList _DicCurrentShowUIForms;  // insertion order, like the game's dictionary
    engine::Ref<engine::GameObject> _TraCanvasTransfrom;
    engine::Ref<engine::GameObject> _TraNormal;
    engine::Ref<engine::GameObject> _TraFixed;
    engine::Ref<engine::GameObject> _TraPopUp;
    engine::Ref<engine::GameObject> _Top;
    engine::Ref<engine::GameObject> _TraUIScripts;
};
