/*
 * Copies a key/value resource into a map once, at construction, and answers lookups from that map
 * alone.
 */
#include "ui/framework/LauguageMgr.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

LauguageMgr::LauguageMgr() {
    engine::Scene* scene = engine::Scene::Current();
    // No scene or no resource returns without a log line; a failure while reading one is logged
    // below.
    if (!scene || !scene->resources().Exists("LauguageJSONConfig", ".json")) return;
    try {
        ConfigManagerByJson config("LauguageJSONConfig");
        for (const auto& [id, text] : *config.AppSetting()) _DicLauguageCache[id] = text;
    } catch (const std::exception& e) {
        spdlog::error("LauguageMgr: {}", e.what());
    }
}

std::string LauguageMgr::ShowText(const std::string& id) const {
    auto it = _DicLauguageCache.find(id);
    return it == _DicLauguageCache.end() ? std::string() : it->second;
}
