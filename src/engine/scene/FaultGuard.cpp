/*
 * Reports exceptions caught by the guard templates: each fault is reduced to a key, and the
 * current scene decides by that key whether it gets logged.
 */
#include "engine/scene/FaultGuard.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

std::string ObjectPath(const GameObject* go) {
    if (!go) return "(none)";
    std::vector<const GameObject*> chain;
    for (const GameObject* g = go; g; g = g->parent()) chain.push_back(g);
    std::string path;
    // The chain was gathered from the object upwards, so reading it backwards puts the root first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

void ReportFault(const char* callback, const Component* c, const char* what) {
    const char* type = c ? c->typeName() : "(no component)";
    const std::string path = c ? ObjectPath(c->gameObject()) : "(none)";
    Scene* scene = Scene::Current();
    // Update of a Turret on Base/Gun gives "Update|Turret|Base/Gun"; the same class on another
    // path has its own key.
    const std::string key = std::string(callback) + '|' + type + '|' + path;
    // With no current scene there is nothing to ask, so the fault is logged each time.
    if (scene && !scene->NoteFault(key)) return;
    spdlog::error("{}.{} on \"{}\" threw: {} (stopped there; the frame goes on; logged once)", type,
                  callback, path, what);
}

void ReportSystemFault(const char* callback, const char* system, const char* what) {
    Scene* scene = Scene::Current();
    const std::string key = std::string(callback) + '|' + system;
    if (scene && !scene->NoteFault(key)) return;
    spdlog::error("system {} {} threw: {} (stopped there; the frame goes on; logged once)", system,
                  callback, what);
}

}  // namespace engine
