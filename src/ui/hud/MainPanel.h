#pragma once

#include "ui/framework/BaseUIForms.h"

/// The title screen. Its start button reports 1002, starts play, swaps the title for the
/// effects overlay and the HUD (in that order: the HUD takes the counters over from the
/// overlay) and loads the first level, always a normal one.
class MainPanel : public engine::ComponentT<MainPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "MainPanel";

    /// Sets the form kind and installs the start button's one handler.
    void Awake() override;
    /// The start button's handler.
    void OnStartGameBtn();
};
