#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "ui/widgets/WidgetTarget.h"

/// Shows a pop-up's close button 2 s after the pop-up appears, each time its object becomes
/// active. It never hides the button; the form does that.
/// Template: {"type": "ShowCloseButton_kem", "closeButton": "CloseBtn"} (a name or path,
/// looked up below this object, then below its ancestors).
class ShowCloseButton_kem : public engine::ComponentT<ShowCloseButton_kem> {
  public:
    static constexpr const char* kTypeName = "ShowCloseButton_kem";
    /// Game seconds before the button shows.
    static constexpr float kDelay = 2.0f;

    WidgetTarget<> closeButton;  ///< set in code or named in the template

    void Deserialize(const nlohmann::json& j) override;
    void OnEnable() override;

  private:
    engine::Routine ShowLater();
};
