#pragma once

#include "engine/scene/Component.h"

/// Scales a UI element laid out for a 720 x 1280 screen to the real one: by the height
/// ratio with `useHeight`, else by the width ratio. The side buttons of the title screen
/// ("ShopButton", "WallButton", "CheckInButton", "BoxButton") also move down with the
/// extra height so they keep their gap from the top.
/// Template: {"type": "UIFrame_kem", "useHeight": false}.
class UIFrame_kem : public engine::ComponentT<UIFrame_kem> {
  public:
    static constexpr const char* kTypeName = "UIFrame_kem";

    bool useHeight = false;

    void Deserialize(const nlohmann::json& j) override;
    /// Applies the scale (and the move) once, on creation.
    void Awake() override;
};
