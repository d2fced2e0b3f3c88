/*
 * Finds or adds the scene's input system and, at the start of a frame, feeds the source's events
 * into the state.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/Scene.h"

namespace engine {

InputSystem* InputSystem::Get() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    if (auto* s = scene->GetSystem<InputSystem>()) return s;
    return scene->AddSystem<InputSystem>(*scene);
}

void InputSystem::BeginFrame(float) {
    // Runs even without a source, so one-frame flags and ended touches still clear.
    state_.BeginFrame();
    events_.clear();
    if (source_) source_->Poll(scene_.time().frameCount, events_);
    state_.Apply(events_);
}

}  // namespace engine
