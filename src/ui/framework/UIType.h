#pragma once

#include "ui/framework/SysDefine.h"

/// How a form wants to be shown; each form sets it on creation, before it is first shown.
class UIType {
  public:
    /// Showing this form first empties the pop-up stack.
    bool IsClearReverseChange = false;
    UIFormType UIForms_Type = UIFormType::Normal;
    UIFormShowMode UIForm_ShowMode = UIFormShowMode::Normal;
    /// The mask used while the form is a showing pop-up.
    UIFormLucenyType UIForm_LucencyType = UIFormLucenyType::Lucency;
};
