/*
 * Maintains the object tree and keeps component callbacks in step with it. Changes to the active
 * flag or the parent follow one pattern: read the effective active state, make the change, move
 * the epochs on, read the state again, and run Activate or Deactivate on the subtree if it
 * flipped. The epochs let each object cache its effective state and recompute it only after a
 * hierarchy change. Ownership moves with the unique_ptr between the parent's child list and the
 * scene's roots.
 */
#include "engine/scene/GameObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor still sees its object.
    children_.clear();
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        spdlog::warn("layer {} out of range for '{}'", layer, name_);
        return;
    }
    layer_ = layer;
}

// Walks up to the root once and answers both questions together. stateEpoch_ starts at 0 and the
// epoch at 1, so the first query computes the state.
void GameObject::RefreshState() const {
    bool active = true, destroying = false;
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!g->active_ || g->template_) active = false;
        if (g->destroying_) destroying = true;
    }
    activeCache_ = active;
    destroyingCache_ = destroying;
    stateEpoch_ = s_hierarchyEpoch;
}

bool GameObject::activeInHierarchy() const {
    if (stateEpoch_ != s_hierarchyEpoch) RefreshState();
    return activeCache_;
}

bool GameObject::isDestroying() const {
    if (stateEpoch_ != s_hierarchyEpoch) RefreshState();
    return destroyingCache_;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag changes and no callback runs.
    const bool was = activeInHierarchy();
    active_ = on;
    HierarchyChanged();
    const bool now = activeInHierarchy();
    if (!was && now) Activate(false);
    if (was && !now) Deactivate();
}

// Wakes and enables the components of this subtree that are now active in the hierarchy.
void GameObject::Activate(bool) {
    // Indexed, with the size read again each round, because a callback may add components and
    // reallocate the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            // Marked before the call, so a nested activation from inside Awake does not run Awake
            // a second time.
            c->awoken_ = true;
            c->Awake();
        }
        if (!activeInHierarchy()) return;  // Awake may deactivate its own object
        if (c->enabled_ && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            c->OnEnable();
        }
        if (!c->started_) scene_->QueueStart(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // A child switched off itself stays asleep with its whole subtree until its own
        // SetActive(true).
        if (ch->active_) ch->Activate(false);
    }
}

// Disables the components of this subtree and ends their routines.
void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
        // Done for disabled components too, since setEnabled(false) leaves routines running.
        scene_->routines().StopAll(c);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        if (ch->active_) ch->Deactivate();
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

bool GameObject::IsChildOf(const GameObject* other) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == other) return true;
    return false;
}

void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // Ownership passes to the caller before the erase; otherwise erasing the slot would destroy
    // this object. When the object is not in the list, `out` stays empty and SetParent gives up.
    out = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    HierarchyChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the object itself, so this also refuses making an object its own parent. A
    // cycle would make the walks up the parent chain endless.
    if (newParent && newParent->IsChildOf(this)) {
        spdlog::warn("cannot parent '{}' under its own descendant '{}'", name_, newParent->name_);
        return;
    }
    if (template_ || (newParent && newParent->template_)) {
        spdlog::warn("cannot re-parent template objects ('{}')", name_);
        return;
    }
    const bool was = activeInHierarchy();
    // World values depend on the old parent, so they are taken before detaching.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    if (!self) return;
    parent_ = newParent;
    (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
    transform_.MarkDirty();
    HierarchyChanged();
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // A zero axis would divide by zero, so it counts as 1. World scale 6 under a parent scale
        // of 2 gives local 3; under a parent scale of 0 it gives local 6.
        for (int i = 0; i < 3; ++i) ps[i] = ps[i] == 0.0f ? 1.0f : ps[i];
        transform_.setLocalScale(scale / ps);
    }
    // Callbacks run last, so they see the new parent and the final placement.
    const bool now = activeInHierarchy();
    if (!was && now) Activate(false);
    if (was && !now) Deactivate();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = siblingIndex();
    if (list.empty() || from >= static_cast<int>(list.size())) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    std::unique_ptr<GameObject> self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The index is the final position, counted after the removal: in A B C D, moving A to 2 leaves
    // B C D and then gives B C A D.
    list.insert(list.begin() + index, std::move(self));
    // Sibling order does not affect active or destroying state, so the hierarchy epoch and the
    // caches tied to it stay valid.
    StructureChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child with a matching name is taken and there is no backtracking: with two
        // children named Base, "Base/Gun" looks only in the first.
        for (auto& ch : node->children_) {
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // The node is still this object only when the path was empty, which counts as no match.
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    StructureChanged();
    // Runs on inactive objects as well; there Awake and OnEnable wait for Activate.
    raw->OnAttach();
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have deactivated the object, or already triggered OnEnable by toggling the
        // component, so both are checked again.
        if (raw->enabled_ && activeInHierarchy() && !raw->onEnableCalled_) {
            raw->onEnableCalled_ = true;
            raw->OnEnable();
        }
        if (!raw->started_) scene_->QueueStart(raw);
    }
    return raw;
}

}  // namespace engine
