#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/FormRegistry.h"

/// A fresh scene with scripted input, a canvas at the reference size and the game's UI
/// classes registered, so widgets can be built from template text as forms build them.
class WidgetFixture : public ::testing::Test {
  public:
    WidgetFixture() {
        FormRegistry::RegisterAll(scene.resources().registry());
        engine::EventSystem::current();
        auto s = std::make_unique<engine::ScriptedInput>();
        script = s.get();
        engine::InputSystem::Get()->setSource(std::move(s));
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
    }
    ~WidgetFixture() override { engine::Screen::SetSize(720, 1280); }

    /// Instantiates a template written as JSON under `parent` (the canvas by default).
    engine::GameObject* Build(const nlohmann::json& doc, engine::GameObject* parent = nullptr) {
        templates_.push_back(scene.resources().BuildTemplate(doc, "test template"));
        return scene.Instantiate(*templates_.back(), parent ? parent : canvas);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }

    engine::Scene scene;
    engine::ScriptedInput* script = nullptr;
    engine::GameObject* canvas = nullptr;

  private:
    std::vector<std::unique_ptr<engine::GameObject>> templates_;
};
