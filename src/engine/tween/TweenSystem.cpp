/*
 * Advances the scene's tweens while letting their callbacks add and remove others. During Update,
 * new tweens go to incoming_ and removed ones become null, so the indices stay put. When the pass
 * ends, the gaps are erased and the newcomers are appended, to get their first step in the next
 * Update.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace engine {

TweenSystem* TweenSystem::Get() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    if (auto* sys = s->GetSystem<TweenSystem>()) return sys;
    return s->AddSystem<TweenSystem>();
}

TweenPtr TweenSystem::Add(TweenPtr t) {
    if (t) (updating_ ? incoming_ : tweens_).push_back(t);
    return t;
}

void TweenSystem::Remove(const TweenPtr& t) {
    auto drop = [&](std::vector<TweenPtr>& v) {
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    };
    if (updating_) {
        // Replace with null; compaction happens after the pass.
        for (auto& p : tweens_)
            if (p == t) p.reset();
        // This list is not being walked by Update, so its entries can be erased at once.
        drop(incoming_);
    } else {
        drop(tweens_);
        drop(incoming_);
    }
}

void TweenSystem::Update(float dt) {
    const float unscaledDt = Scene::Current() ? Scene::Current()->time().unscaledDeltaTime : dt;
    updating_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];  // keeps it alive through its callbacks
        if (!t) continue;
        if (!t->Advance(t->unscaled() ? unscaledDt : dt)) tweens_[i].reset();
    }
    updating_ = false;
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), nullptr), tweens_.end());
    for (auto& t : incoming_) tweens_.push_back(std::move(t));
    incoming_.clear();
}

void TweenSystem::KillTarget(const std::weak_ptr<char>& target, bool complete) {
    auto same = [&](const TweenPtr& t) { return t && t->SameTarget(target); };
    for (auto* list : {&tweens_, &incoming_})
        for (auto& t : *list)
            if (same(t)) t->Kill(complete);
}

}  // namespace engine
