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

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    struct Hit {
        GameObject* go;
        int order;
    };
    std::vector<Hit> hits;
    for (Graphic* g : scene_.FindObjectsOfType<Graphic>()) {
        if (!g->raycastTarget || !g->enabled()) continue;
        GameObject* go = g->gameObject();
        const Canvas* canvas = Canvas::RootCanvasOf(go);
        if (!canvas || !canvas->enabled()) continue;
        const RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
        if (!CanvasGroup::AllowsRaycasts(go)) continue;
        hits.push_back({go, canvas->sortingOrder});
    }
    // Hierarchy order is drawing order; the last drawn is on top.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.order < b.order; });
    std::vector<GameObject*> out;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (std::find(out.begin(), out.end(), it->go) == out.end()) out.push_back(it->go);
    return out;
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) const {
    std::vector<GameObject*> all = RaycastAll(screenPoint);
    return all.empty() ? nullptr : all.front();
}

GameObject* EventSystem::HandlerObjectOf(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (PointerHandler* h : g->GetComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) return g;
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
        if (!held || glm::length(data.position - pressPosition_) < pixelDragThreshold) return;
        dragging_ = true;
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
        data.delta = glm::vec2(0.0f);
    }
}

void EventSystem::EndDrag(const PointerEventData& data) {
    GameObject* target = dragTarget_.get();
    const bool wasDragging = dragging_;
    dragTarget_.reset();
    dragging_ = false;
    if (wasDragging && target) Dispatch(target, Kind::EndDrag, data);
}

void EventSystem::BeginFrame(float) {
    const InputSystem* input = scene_.GetSystem<InputSystem>();
    if (!input) return;
    const InputState& state = input->state();
    const glm::vec2 position = state.mousePosition();
    GameObject* hit = state.pointerPresent() ? Raycast(position) : nullptr;
    pointerOver_ = hit != nullptr;
    PointerEventData data{position, pressPosition_, hit};

    GameObject* hoverHandler = HandlerObjectOf(hit);
    if (hovered_.get() != hoverHandler) {
        Dispatch(hovered_.get(), Kind::Exit, data);
        hovered_ = hoverHandler;
        Dispatch(hoverHandler, Kind::Enter, data);
    }

    if (state.mouseDown()) {
        pressPosition_ = position;
        data.pressPosition = position;
        GameObject* handler = HandlerObjectOf(hit);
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
        if (pressed && HandlerObjectOf(hit) == pressed && pressed->activeInHierarchy())
            Dispatch(pressed, Kind::Click, data);
        EndDrag(data);
    }
    if (GameObject* sel = selected_.get()) {
        std::vector<Ref<PointerHandler>> handlers;
        for (PointerHandler* h : sel->GetComponents<PointerHandler>()) handlers.emplace_back(h);
        for (auto& h : handlers)
            if (h && h->isActiveAndEnabled()) h->OnUpdateSelected();
    }
}

}  // namespace engine
