/*
 * Turns names into objects by searching outward from the widget, and compares tree roots to decide
 * whether a cached object may be reused.
 */
#include "ui/widgets/WidgetLookup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lookup.h"
#include "engine/scene/Scene.h"

namespace {

const engine::GameObject* RootOf(const engine::GameObject* go) {
    while (go && go->parent()) go = go->parent();
    return go;
}

}  // namespace

engine::GameObject* FindWidgetTarget(const engine::GameObject& from, const std::string& path) {
    if (path.empty()) return nullptr;
    // The nearest match wins, so a name below `from` hides the same name higher in the form.
    for (const engine::GameObject* g = &from; g; g = g->parent())
        if (engine::GameObject* hit = engine::FindTheChildNode(g, path)) return hit;
    return from.scene().FindPath(path);
}

engine::GameObject* ResolveWidgetTarget(engine::Ref<engine::GameObject>& cached,
                                        const engine::GameObject& from, const std::string& path) {
    engine::GameObject* go = cached.get();
    if (go && (path.empty() || RootOf(go) == RootOf(&from))) return go;
    engine::GameObject* found = FindWidgetTarget(from, path);
    // A failed lookup stores null, so the next call searches again.
    cached = found;
    return found;
}
