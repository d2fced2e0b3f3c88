#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Scene;

/// Routes the pointer to the UI, once per frame right after the input system. The element
/// under the pointer is the topmost one that catches rays: an active, enabled Image or Text
/// with raycastTarget, inside a Canvas, not under a CanvasGroup that lets rays through, whose
/// rectangle holds the point; later in hierarchy order draws on top and wins (a higher
/// canvas sortingOrder before that). A press there goes to the UI and not to the playfield
/// (IsPointerOverGameObject); a press and release on the same handler object is a click.
/// A press deselects the selected object unless it lands on it again; an interactable Button
/// selects itself when pressed. A press that then moves pixelDragThreshold pixels becomes a
/// drag of the nearest drag handler above the element pressed (see PointerHandler); when
/// that is not the pressed object, the pressed object gets its release at once and no click.
/// The pointer is traced again when it moves, presses, holds or releases, or the hierarchy
/// changed; a still pointer keeps its last element (an element sliding under a still pointer
/// is noticed at the next move or press), so an idle pointer costs nothing per frame.
class EventSystem : public SceneSystem {
  public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    /// The current scene's event system, added on first use (after the input system, which
    /// is added first if missing); null without a scene.
    static EventSystem* current();

    /// True if the pointer is over a UI element that catches rays (as of this frame's input).
    bool IsPointerOverGameObject() const { return pointerOver_; }
    /// The selected UI control, or null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// The handler object the pointer went down on and has not been released yet, or null.
    GameObject* pressedGameObject() const { return pressed_.get(); }
    /// Selects `go` (null clears), sending OnDeselect / OnSelect.
    void SetSelectedGameObject(GameObject* go);
    /// Elements under a screen point (pixels) that catch rays, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint) const;
    /// The topmost element under a screen point, or null.
    GameObject* Raycast(glm::vec2 screenPoint) const;
    /// The nearest object from `go` upwards that carries an enabled PointerHandler, or null.
    static GameObject* HandlerObjectOf(GameObject* go);
    /// The nearest object from `go` upwards with an enabled handler that takes drags, or null.
    static GameObject* DragHandlerObjectOf(GameObject* go);
    /// The object being dragged, or null.
    GameObject* draggedGameObject() const { return dragging_ ? dragTarget_.get() : nullptr; }

    /// Pixels the pointer must move from the press before a drag begins.
    float pixelDragThreshold = 10.0f;

    void BeginFrame(float dt) override;

  private:
    /// An element that catches rays while active: its canvas and rectangle looked up once.
    struct Target {
        Graphic* graphic;
        GameObject* go;
        const Canvas* canvas;
        const RectTransform* rect;
    };
    /// The targets of the current hierarchy, in hierarchy order.
    const std::vector<Target>& Targets() const;
    /// The topmost element under the point, without building a list.
    GameObject* Topmost(glm::vec2 screenPoint) const;

    enum class Kind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };
    void Dispatch(GameObject* target, Kind kind, const PointerEventData& data);
    /// Begins, continues or ends the drag of this frame; runs before the release is sent.
    void ProcessDrag(PointerEventData& data, bool held);
    void EndDrag(const PointerEventData& data);

    Scene& scene_;
    mutable std::vector<Target> targets_;
    mutable std::uint64_t targetsEpoch_ = 0;
    // The last trace: where, in which hierarchy, what it hit and that element's handlers.
    bool traced_ = false;
    glm::vec2 tracedAt_{0.0f};
    std::uint64_t tracedEpoch_ = 0;
    GameObject* tracedHit_ = nullptr;
    GameObject* tracedHandler_ = nullptr;
    // The selected object's handlers, looked up again when it or the hierarchy changes.
    std::vector<Ref<PointerHandler>> selectedHandlers_;
    GameObject* selectedHandlersOf_ = nullptr;
    std::uint64_t selectedHandlersEpoch_ = 0;
    bool pointerOver_ = false;
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    glm::vec2 pressPosition_{0.0f};
    Ref<GameObject> dragTarget_;
    bool dragging_ = false;
    glm::vec2 lastDragPosition_{0.0f};
};

}  // namespace engine
