#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// A node of the scene: name, tag, layer, active flag, a transform, ordered children and
/// components. A parent owns its children; the scene owns the roots. Other code holds
/// `Ref<GameObject>` handles, never owning pointers.
class GameObject final : public Object {
  public:
    explicit GameObject(Scene* scene, std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    /// Layer 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    /// Active itself and every ancestor active, and not a template.
    bool activeInHierarchy() const;
    /// Activates or deactivates; runs OnEnable / OnDisable on the affected components and
    /// ends their routines when deactivated.
    void SetActive(bool on);
    /// True once Scene::Destroy was called for it or an ancestor (it still exists until the
    /// end of the frame).
    bool isDestroying() const;
    bool isTemplate() const { return template_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local
    /// values are kept. Null parent makes it a root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// True if `other` is this object or one of its ancestors.
    bool IsChildOf(const GameObject* other) const;

    /// A descendant by child path relative to this object ("Base/RoteTurret/Turret/Point").
    GameObject* Find(std::string_view path) const;

    /// Adds a component; Awake and OnEnable run at once if the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds an already built component (the template loader's path).
    Component* AttachComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First T on this object or a descendant (depth first); inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !template_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !template_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Moves on whenever any object's active flag, parent, destroy mark, children, child
    /// order, components or a component's enabled flag changes: what per-frame walks cache
    /// (the scene's update lists, the UI's ray targets) is stale once it differs.
    static std::uint64_t structureEpoch() { return s_structureEpoch; }
    /// Moves on whenever an object's active flag, parent or destroy mark changes.
    static std::uint64_t hierarchyEpoch() { return s_hierarchyEpoch; }
    /// Engine: something that structureEpoch covers changed.
    static void StructureChanged() { ++s_structureEpoch; }

  private:
    friend class Scene;
    friend class Resources;
    void Activate(bool wasActive);
    void Deactivate();
    void DetachFromParent(std::unique_ptr<GameObject>& out);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool template_ = false;
    bool destroying_ = false;
    // activeInHierarchy and isDestroying, cached until any object's active flag, parent or
    // destroy mark changes (the epoch moves on).
    // Per thread, like the current scene: each thread's scenes count their own changes.
    static inline thread_local std::uint64_t s_hierarchyEpoch = 1;
    static inline thread_local std::uint64_t s_structureEpoch = 1;
    mutable std::uint64_t stateEpoch_ = 0;
    mutable bool activeCache_ = false;
    mutable bool destroyingCache_ = false;
    void RefreshState() const;
    static void HierarchyChanged() {
        ++s_hierarchyEpoch;
        ++s_structureEpoch;
    }
    Transform transform_{this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
