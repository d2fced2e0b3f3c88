#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

/// Behaviour attached to a game object. The scene calls the lifecycle in this order:
/// Awake (on creation or cloning, once the object is active), OnEnable, Start (before the
/// first Update or FixedUpdate), then Update / FixedUpdate / LateUpdate every frame while
/// enabled and active in the hierarchy; OnDisable when disabled or deactivated; OnDestroy
/// at the end of the frame in which it was destroyed.
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    /// A trigger collider and another collider started to overlap; `other` is the other one.
    virtual void OnTriggerEnter(Collider* /*other*/) {}

    /// A deep copy for Instantiate; ComponentT provides it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Reads the component's fields from its template entry; throws TemplateError on bad data.
    virtual void Deserialize(const nlohmann::json&) {}
    /// The registered class name, used in error messages.
    virtual const char* typeName() const = 0;

    /// Which per-frame calls the class overrides, so the frame loop skips the others.
    enum Phase : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllPhases = 7 };
    virtual unsigned phaseMask() const { return kAllPhases; }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    void StartCoroutine(Routine routine);
    /// Starts a routine that can later be stopped by name.
    void StartCoroutine(const std::string& name, Routine routine);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    /// Calls `fn` after `seconds` of game time (a routine; stopped by name like one).
    void Invoke(const std::string& name, float seconds, std::function<void()> fn);

  protected:
    /// Engine hook: runs when the component joins an object, before Awake (singletons).
    virtual void OnAttach() {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class Resources;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
};

/// Gives a component class its Clone and type name.
template <class Derived, class Base = Component>
class ComponentT : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const char* typeName() const override { return Derived::kTypeName; }
    unsigned phaseMask() const override {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&Derived::FixedUpdate), Plain> ? 0u
                                                                       : Component::kFixedUpdate) |
               (std::is_same_v<decltype(&Derived::Update), Plain> ? 0u : Component::kUpdate) |
               (std::is_same_v<decltype(&Derived::LateUpdate), Plain> ? 0u
                                                                      : Component::kLateUpdate);
    }
};

}  // namespace engine
