#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

/// The game's UI component classes (forms and their helpers) by class name, so that form
/// templates can name them. A form template naming a class that is not listed fails to load,
/// and the form manager then refuses to show it. Each form class adds one line to the table.
class FormRegistry {
  public:
    struct Entry {
        const char* name;
        std::function<std::unique_ptr<engine::Component>()> make;
    };
    /// Every class in the table.
    static const std::vector<Entry>& Entries();
    static bool Has(const std::string& name);
    /// Adds every class in the table to a scene's component registry.
    static void RegisterAll(engine::ComponentRegistry& registry);
};
