/*
 * Searches outward from the widget, one ancestor at a time, so the nearest match wins over the
 * scene-wide path lookup.
 */
#include "ui/widgets/WidgetTarget.h"

#include "engine/scene/Lookup.h"
#include "engine/scene/Scene.h"

engine::GameObject* FindWidgetTarget(const engine::GameObject& from, const std::string& path) {
    if (path.empty()) return nullptr;
    for (const engine::GameObject* g = &from; g; g = g->parent())
        if (engine::GameObject* hit = engine::FindTheChildNode(g, path)) return hit;
    return from.scene().FindPath(path);
}
