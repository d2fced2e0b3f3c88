/*
 * Answers the static input queries by looking up the current scene's input system on each call and
 * reading its state. Nothing is cached here, so a change of scene takes effect at the next query.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Does not add a missing system, unlike InputSystem::Get, so reading input leaves the scene
// unchanged.
const InputState* CurrentState() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    const InputSystem* s = scene->GetSystem<InputSystem>();
    return s ? &s->state() : nullptr;
}
}  // namespace

int Input::touchCount() {
    const InputState* s = CurrentState();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = CurrentState();
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return Touch{};
    return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = CurrentState();
    // Only the primary button is tracked; other numbers read as not pressed.
    return s && button == 0 && s->mouseDown();
}

bool Input::GetMouseButton(int button) {
    const InputState* s = CurrentState();
    return s && button == 0 && s->mouseHeld();
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = CurrentState();
    return s && button == 0 && s->mouseUp();
}

glm::vec3 Input::mousePosition() {
    const InputState* s = CurrentState();
    return s ? glm::vec3(s->mousePosition(), 0.0f) : glm::vec3(0.0f);
}

}  // namespace engine
