#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace support {

/// A scene with one canvas whose pointer is scripted, for UI tests that press, drag and release.
class ScriptedCanvas {
  public:
    ScriptedCanvas() {
        events = engine::EventSystem::current();
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        engine::InputSystem::Get()->setSource(std::move(source));
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }

    /// Presses at the first point, moves through the others one frame each, releases at the
    /// last, and runs the frames that deliver it all.
    void Drag(const std::vector<glm::vec2>& path) {
        auto f = scene.time().frameCount;
        script->Press(++f, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) script->Move(++f, path[i]);
        script->Release(++f, path.back());
        Frames(static_cast<int>(path.size()) + 2);
    }

    engine::Scene scene;
    engine::EventSystem* events = nullptr;
    engine::ScriptedInput* script = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace support
