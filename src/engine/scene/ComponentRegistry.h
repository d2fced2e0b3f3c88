#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// Maps a component's class name, as templates spell it, to a factory. One registry per
/// scene (owned by its Resources), so tests start from a clean one.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    void Register(const std::string& name, Factory f) { factories_[name] = std::move(f); }
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    /// A fresh component of that class, or null when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;

  private:
    std::map<std::string, Factory> factories_;
};

/// Registers every component the engine layer provides (colliders, bodies, UI, drawing).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
