#include "playfield/PlayfieldHooks.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"
#include "playfield/CannonBase.h"

PlayfieldHooks& PlayfieldHooks::Get() {
    static PlayfieldHooks detached;  // only when there is no scene: every hook unset
    PlayfieldHooks* h = GetInstance();
    if (h) return *h;
    detached = PlayfieldHooks{};
    return detached;
}

void PlayfieldHooks::Sound(const std::string& name) const {
    if (PlaySceneSound)
        PlaySceneSound(name);
    else
        spdlog::debug("PlayfieldHooks.PlaySceneSound unset: {}", name);
}

void PlayfieldHooks::Call(const char* name, const std::function<void()>& fn) const {
    if (fn)
        fn();
    else
        spdlog::debug("PlayfieldHooks.{} unset", name);
}

CannonBase* PlayfieldHooks::Cannon() const {
    if (CurCannon)
        if (CannonBase* c = CurCannon()) return c;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    auto all = scene->FindObjectsOfType<CannonBase>();
    return all.empty() ? nullptr : all.front();
}
