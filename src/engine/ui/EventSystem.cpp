/*
 * Turns each frame's mouse state into calls on pointer handlers. BeginFrame traces the pointer to
 * the topmost element that catches rays, climbs to the nearest object with a handler, then sends
 * hover changes, the press, drag progress, the release and last the selected object's update.
 * Hover, press, drag and selection persist between frames in Ref members, while the target list
 * and the trace hold plain pointers tied to one hierarchy epoch.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

EventSystem* EventSystem::current() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    if (auto* es = scene->GetSystem<EventSystem>()) return es;
    InputSystem::Get();  // input must be read before the UI sees it
    return scene->AddSystem<EventSystem>(*scene);
}

const std::vector<EventSystem::Target>& EventSystem::Targets() const {
    // The cached entries are plain pointers, so they may be used only while the structure epoch
    // stands still. Switches such as enabled, raycastTarget and sortingOrder are not cached here;
    // they are read at each trace.
    if (targetsEpoch_ != GameObject::structureEpoch()) {
        targets_.clear();
        for (Graphic* g : scene_.FindObjectsOfType<Graphic>()) {
            GameObject* go = g->gameObject();
            targets_.push_back(
                {g, go, Canvas::RootCanvasOf(go), go->GetComponent<RectTransform>()});
        }
        targetsEpoch_ = GameObject::structureEpoch();
    }
    return targets_;
}

namespace {
// The canvas and rectangle may be null for a graphic outside a canvas or without a RectTransform;
// such an element never catches. The climb through the CanvasGroups comes last, so it runs only
// for elements that hold the point.
bool Catches(const Graphic* g, const Canvas* canvas, const RectTransform* rt, GameObject* go,
             glm::vec2 screenPoint) {
    if (!g->raycastTarget || !g->enabled()) return false;
    if (!canvas || !canvas->enabled()) return false;
    if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
    return CanvasGroup::AllowsRaycasts(go);
}
}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    struct Hit {
        GameObject* go;
        int order;
    };
    std::vector<Hit> hits;
    for (const Target& t : Targets())
        if (Catches(t.graphic, t.canvas, t.rect, t.go, screenPoint))
            hits.push_back({t.go, t.canvas->sortingOrder});
    // Hierarchy order is drawing order; the last drawn is on top.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.order < b.order; });
    std::vector<GameObject*> out;
    // Read backwards, the stable sort puts the later of two equals first: A, B, C with orders 0,
    // 1, 0 sort to A, C, B and come out as B, C, A. An object with several graphics is listed
    // once, at its topmost place.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (std::find(out.begin(), out.end(), it->go) == out.end()) out.push_back(it->go);
    return out;
}

GameObject* EventSystem::Topmost(glm::vec2 screenPoint) const {
    // The first of RaycastAll: the highest sorting order, the last in hierarchy among those.
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (const Target& t : Targets()) {
        if (!Catches(t.graphic, t.canvas, t.rect, t.go, screenPoint)) continue;
        // Using >= lets a later element replace an equal one, which keeps the result in step with
        // RaycastAll.
        if (!best || t.canvas->sortingOrder >= bestOrder) {
            best = t.go;
            bestOrder = t.canvas->sortingOrder;
        }
    }
    return best;
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) const {
    return Topmost(screenPoint);
}

GameObject* EventSystem::HandlerObjectOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->isActiveAndEnabled())
                return g;
    return nullptr;
}

GameObject* EventSystem::DragHandlerObjectOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (PointerHandler* h : g->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && h->handlesDrag()) return g;
    return nullptr;
}

void EventSystem::Dispatch(GameObject* target, Kind kind, const PointerEventData& data) {
    if (!target) return;
    // The handlers are collected as Refs before the first call, because a handler may destroy or
    // disable others on the same object; each is tested again just before its turn.
    std::vector<Ref<PointerHandler>> handlers;
    for (PointerHandler* h : target->GetComponents<PointerHandler>()) handlers.emplace_back(h);
    for (const Ref<PointerHandler>& ref : handlers) {
        PointerHandler* h = ref.get();
        if (!h || !h->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Down:
                h->OnPointerDown(data);
                break;
            case Kind::Up:
                h->OnPointerUp(data);
                break;
            case Kind::Click:
                h->OnPointerClick(data);
                break;
            case Kind::Enter:
                h->OnPointerEnter(data);
                break;
            case Kind::Exit:
                h->OnPointerExit(data);
                break;
            case Kind::BeginDrag:
                h->OnBeginDrag(data);
                break;
            case Kind::Drag:
                h->OnDrag(data);
                break;
            case Kind::EndDrag:
                h->OnEndDrag(data);
                break;
        }
    }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    std::vector<Ref<PointerHandler>> old;
    if (GameObject* prev = selected_.get())
        for (PointerHandler* h : prev->GetComponents<PointerHandler>()) old.emplace_back(h);
    // The new selection is stored before the callbacks run, so OnDeselect already sees it as the
    // current one. Handlers of the old object are told even when disabled.
    selected_ = go;
    for (auto& h : old)
        if (h) h->OnDeselect();
    if (go)
        for (PointerHandler* h : go->GetComponents<PointerHandler>()) h->OnSelect();
}

void EventSystem::ProcessDrag(PointerEventData& data, bool held) {
    GameObject* target = dragTarget_.get();
    if (!target) {
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        // A drag cannot begin on the release frame unless the button still counts as held, so a
        // quick flick ends as a plain release.
        if (!held || glm::length(data.position - pressPosition_) < pixelDragThreshold) return;
        dragging_ = true;
        // Measuring from the press gives the first Drag the distance spent reaching the threshold:
        // press at (100, 100), pointer now at (112, 100), and BeginDrag with a zero delta is
        // followed at once by Drag with (12, 0).
        lastDragPosition_ = pressPosition_;
        if (GameObject* pressed = pressed_.get(); pressed && pressed != target) {
            pressed_.reset();  // a drag started on a child control: release it, no click
            Dispatch(pressed, Kind::Up, data);
        }
        data.delta = glm::vec2(0.0f);
        Dispatch(target, Kind::BeginDrag, data);
    }
    if (data.position != lastDragPosition_) {
        data.delta = data.position - lastDragPosition_;
        lastDragPosition_ = data.position;
        Dispatch(target, Kind::Drag, data);
        // Later events of this frame reuse the same data, so the release, click and end of drag
        // carry no movement.
        data.delta = glm::vec2(0.0f);
    }
}

void EventSystem::EndDrag(const PointerEventData& data) {
    GameObject* target = dragTarget_.get();
    const bool wasDragging = dragging_;
    // Cleared before the call, so draggedGameObject() is already null inside OnEndDrag. A press
    // that stayed under the threshold sends no EndDrag.
    dragTarget_.reset();
    dragging_ = false;
    if (wasDragging && target) Dispatch(target, Kind::EndDrag, data);
}

void EventSystem::BeginFrame(float) {
    const InputSystem* input = scene_.GetSystem<InputSystem>();
    if (!input) return;
    const InputState& state = input->state();
    const glm::vec2 position = state.mousePosition();
    const std::uint64_t epoch = GameObject::structureEpoch();
    // Without a pointer both traced objects become null, so the hover step below sends Exit to
    // whatever was hovered.
    if (!state.pointerPresent()) {
        traced_ = false;
        tracedHit_ = tracedHandler_ = nullptr;
    } else if (!traced_ || position != tracedAt_ || epoch != tracedEpoch_ || state.mouseDown() ||
               state.mouseHeld() || state.mouseUp()) {
        tracedHit_ = Topmost(position);
        tracedHandler_ = HandlerObjectOf(tracedHit_);
        traced_ = true;
        tracedAt_ = position;
        tracedEpoch_ = GameObject::structureEpoch();
    }
    // Unchanged hierarchy: nothing was destroyed, so the traced pointers are still good.
    GameObject* hit = tracedHit_;
    pointerOver_ = hit != nullptr;
    PointerEventData data{position, pressPosition_, hit};

    GameObject* hoverHandler = tracedHandler_;
    // Hover is compared by handler object, so moving between child graphics of one control sends
    // neither Exit nor Enter.
    if (hovered_.get() != hoverHandler) {
        Dispatch(hovered_.get(), Kind::Exit, data);
        hovered_ = hoverHandler;
        Dispatch(hoverHandler, Kind::Enter, data);
    }

    if (state.mouseDown()) {
        pressPosition_ = position;
        data.pressPosition = position;
        GameObject* handler = HandlerObjectOf(hit);
        // Deselecting comes before Down, so a handler that selects itself in OnPointerDown keeps
        // that selection.
        if (selected_.get() && selected_.get() != handler) SetSelectedGameObject(nullptr);
        pressed_ = handler;
        dragTarget_ = DragHandlerObjectOf(hit);
        dragging_ = false;
        Dispatch(handler, Kind::Down, data);
    }
    if (state.mouseHeld() || state.mouseUp()) ProcessDrag(data, state.mouseHeld());
    if (state.mouseUp()) {
        GameObject* pressed = pressed_.get();
        pressed_.reset();
        Dispatch(pressed, Kind::Up, data);
        // A click needs the release over the same handler object, still active after its Up call.
        // A drag that took the press away left pressed null, so no click follows.
        if (pressed && HandlerObjectOf(hit) == pressed && pressed->activeInHierarchy())
            Dispatch(pressed, Kind::Click, data);
        EndDrag(data);
    }
    if (GameObject* sel = selected_.get()) {
        // The handler list is kept across frames and rebuilt when the selection or the hierarchy
        // changes. Coming after the pointer events, this also reaches an object selected earlier
        // in the same frame.
        if (sel != selectedHandlersOf_ || GameObject::structureEpoch() != selectedHandlersEpoch_) {
            selectedHandlers_.clear();
            for (auto& c : sel->components())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
                    selectedHandlers_.emplace_back(h);
            selectedHandlersOf_ = sel;
            selectedHandlersEpoch_ = GameObject::structureEpoch();
        }
        // By index: a handler's call cannot reach this list (it is rebuilt only here).
        for (std::size_t i = 0; i < selectedHandlers_.size(); ++i) {
            PointerHandler* h = selectedHandlers_[i].get();
            if (h && h->isActiveAndEnabled()) h->OnUpdateSelected();
        }
    }
}

}  // namespace engine
