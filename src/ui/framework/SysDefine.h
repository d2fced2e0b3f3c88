#pragma once

// Names and kinds shared by the form manager, the forms and the mask.

/// The layer node a form is parented under.
enum class UIFormType : int { Normal = 0, Fixed = 1, PopUp = 2, Top = 3 };

/// Which show and close rules apply to a form.
enum class UIFormShowMode : int { Normal = 0, ReverseChange = 1, HideOther = 2 };

/// The mask a pop-up wants behind it while it is showing.
enum class UIFormLucenyType : int {
    Lucency = 0,
    Translucence = 1,
    ImPenetrable = 2,
    Penetrable = 3
};

/// Resource paths, tags and node names of the UI canvas.
class SysDefine {
  public:
    static constexpr const char* SYS_PATH_CANVAS = "Canvas";
    static constexpr const char* SYS_PATH_UIFORMS_CONFIG_INFO = "UIFormsConfigInfo";
    static constexpr const char* SYS_TAG_CANVAS = "Canvas";
    static constexpr const char* SYS_NORMAL_NODE = "Normal";
    static constexpr const char* SYS_FIXED_NODE = "Fixed";
    static constexpr const char* SYS_POPUP_NODE = "PopUp";
    static constexpr const char* SYS_TOP_NODE = "Top";
    static constexpr const char* SYS_SCRIPTMANAGER_NODE = "_UIScripts";
};
