/*
 * Keeps a component's enabled flag and its enable callbacks in step with its object, and passes
 * routine requests on to the scene's routines. The owner pointer set by
 * GameObject::AttachComponent gates this: without it a component counts as inactive and starts no
 * routine.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Owner and lifecycle flags keep their defaults, so a copy starts unattached and not yet awoken.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroying();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject::StructureChanged();
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on) {
        if (!onEnableCalled_) {
            // Set before the call, so a setEnabled(false) made inside OnEnable sees it and runs
            // OnDisable.
            onEnableCalled_ = true;
            OnEnable();
        }
        if (!started_) owner_->scene().QueueStart(this);
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) {
    StartCoroutine(std::string(), std::move(routine));
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) return;  // an inactive object runs no routines
    scene().routines().Start(this, lifeToken(), name, std::move(routine));
}

void Component::StopCoroutine(const std::string& name) {
    if (owner_) scene().routines().Stop(this, name);
}

void Component::StopAllCoroutines() {
    if (owner_) scene().routines().StopAll(this);
}

namespace {
// Both parameters are taken by value so that they live in the coroutine frame across the wait;
// references could dangle by then.
Routine InvokeAfter(float seconds, std::function<void()> fn) {
    co_await WaitForSeconds{seconds};
    if (fn) fn();
}
}  // namespace

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    StartCoroutine(name, InvokeAfter(seconds, std::move(fn)));
}

}  // namespace engine
