/*
 * Gets a template through LoadResource and instantiates it in the scene, logging when either step
 * leaves no clone.
 */
#include "ui/framework/ResourcesMgr.h"

engine::GameObject* ResourcesMgr::LoadAsset(const std::string& path, bool isCatch) {
    engine::GameObject* original = LoadResource<engine::GameObject>(path, isCatch);
    engine::GameObject* clone = original ? scene().Instantiate(*original) : nullptr;
    if (!clone) spdlog::error("ResourcesMgr/LoadAsset: could not clone the template at '{}'", path);
    return clone;
}
