#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}

/// How a widget finds the objects its template names: by path or name below its own
/// object, else below each ancestor in turn (siblings, the rest of the form), else by path
/// from a scene root. Null for an empty name or when nothing matches.
engine::GameObject* FindWidgetTarget(const engine::GameObject& from, const std::string& path);

/// `cached` when it is alive and in the same tree as `from` (a cloned widget still holds its
/// original's targets, which are not) or when there is no path to look up again; otherwise
/// the object found by FindWidgetTarget, which is cached.
engine::GameObject* ResolveWidgetTarget(engine::Ref<engine::GameObject>& cached,
                                        const engine::GameObject& from, const std::string& path);
