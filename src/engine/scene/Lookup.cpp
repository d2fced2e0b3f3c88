#include "engine/scene/Lookup.h"

#include "engine/scene/GameObject.h"

namespace engine {

GameObject* FindTheChildNode(const GameObject* parent, std::string_view name) {
    if (!parent || name.empty()) return nullptr;
    // A name with "/" is a path: it may start at a direct child or at any deeper node.
    if (name.find('/') != std::string_view::npos) {
        if (GameObject* hit = parent->Find(name)) return hit;
    } else {
        for (auto& ch : parent->children())
            if (ch->name() == name) return ch.get();
    }
    for (auto& ch : parent->children())
        if (GameObject* hit = FindTheChildNode(ch.get(), name)) return hit;
    return nullptr;
}

}  // namespace engine
