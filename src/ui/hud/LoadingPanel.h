#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The loading screen: a bar that stands still for half a second, fills to 0.8 in about
/// 1.6 s and holds there until the server manager lets the game start, then runs to its end,
/// closes, starts the player data and reports 1001. While it waits for a reason (no answer,
/// a broken configuration) the reason shows in one line above the bar.
class LoadingPanel : public engine::ComponentT<LoadingPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "LoadingPanel";

    /// The bar, 0 to about 1.
    float Process = 0.0f;
    /// The bar is held at 0.8 until the game may start.
    bool IsPauseProcess = false;
    /// Done: the form has closed and the data has started.
    bool IsEnd = false;
    /// Bar fill per second.
    float Speed = 0.5f;
    /// Seconds since the form started counting; never reset.
    float IntervalTime = 0.0f;

    void Awake() override;
    void Display() override;
    void Hidding() override;
    void Update() override;

  private:
    void ShowBar();
    void ShowReason();

    engine::Ref<engine::Image> bar_;
    engine::Ref<engine::Text> reason_;
};
