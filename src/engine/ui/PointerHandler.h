#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

/// What a pointer event carries to its handlers.
struct PointerEventData {
    glm::vec2 position{0.0f};       ///< pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  ///< where the press began
    GameObject* hit = nullptr;      ///< the element the ray hit (may be a child of the handler)
    glm::vec2 delta{0.0f};          ///< pixels moved since the last drag event (drags only)
};

/// Base of components that receive pointer events from the EventSystem. An event goes to
/// the nearest object, from the element hit upwards, that carries a PointerHandler, and to
/// every enabled handler on that object. A click is a press and a release whose handler
/// objects are the same. Drags go to the nearest object from the element hit upwards whose
/// handler says handlesDrag(): begin once the pointer has moved the EventSystem's drag
/// threshold from the press, then one drag per frame the pointer moves, then end on release.
class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    /// True for handlers that take drags (a scroll area); the drag events below reach only
    /// objects carrying one.
    virtual bool handlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    /// The object became the EventSystem's selected object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Every frame while the object is selected.
    virtual void OnUpdateSelected() {}
};

}  // namespace engine
