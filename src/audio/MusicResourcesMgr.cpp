/*
 * Builds a clip's path from its enumeration value, ObHit giving "Audio/SceneMusic/ObHit", and
 * loads it through the current scene's audio device.
 */
#include "audio/MusicResourcesMgr.h"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Scene.h"

std::string MusicResourcesMgr::PathOf(MusicType::UIMusic enumName) {
    return "Audio/UIMusic/" + MusicType::Name(enumName);
}

std::string MusicResourcesMgr::PathOf(MusicType::SceneMusic enumName) {
    return "Audio/SceneMusic/" + MusicType::Name(enumName);
}

std::shared_ptr<engine::AudioClip> MusicResourcesMgr::LoadClip(const std::string& path) {
    engine::Scene* scene = engine::Scene::Current();
    // MusicMgr treats the null returned here like a missing clip and plays nothing.
    if (!scene) {
        spdlog::error("MusicResourcesMgr: no scene to load '{}' from", path);
        return nullptr;
    }
    return engine::AudioDevice::Of(*scene).LoadClip(path);
}
