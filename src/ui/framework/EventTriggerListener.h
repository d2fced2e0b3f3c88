#pragma once

#include <functional>

#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
}

/// Forwards the pointer events of its object to optional callbacks, each given the object.
/// Callbacks are set at run time and are not copied to clones.
class EventTriggerListener
    : public engine::ComponentT<EventTriggerListener, engine::PointerHandler> {
  public:
    static constexpr const char* kTypeName = "EventTriggerListener";
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    VoidDelegate onClick;
    VoidDelegate onDown;
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onUp;
    VoidDelegate onSelect;
    VoidDelegate onUpdateSelect;

    EventTriggerListener() = default;
    EventTriggerListener(const EventTriggerListener& other) : ComponentT(other) {}

    /// The object's listener, added if absent; null for a null object.
    static EventTriggerListener* Get(engine::GameObject* go);

    void OnPointerClick(const engine::PointerEventData&) override { Fire(onClick); }
    void OnPointerDown(const engine::PointerEventData&) override { Fire(onDown); }
    void OnPointerEnter(const engine::PointerEventData&) override { Fire(onEnter); }
    void OnPointerExit(const engine::PointerEventData&) override { Fire(onExit); }
    void OnPointerUp(const engine::PointerEventData&) override { Fire(onUp); }
    void OnSelect() override { Fire(onSelect); }
    void OnUpdateSelected() override { Fire(onUpdateSelect); }

  private:
    void Fire(const VoidDelegate& d) {
        if (d) {
            const VoidDelegate copy = d;  // the callback may replace itself
            copy(gameObject());
        }
    }
};
