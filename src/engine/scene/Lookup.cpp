#include "engine/scene/Lookup.h"

#include "engine/scene/GameObject.h"

namespace engine {

GameObject* FindTheChildNode(const GameObject* parent, std::string_view name) {
    if (!parent || name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) return parent->Find(name);
    for (auto& ch : parent->children())
        if (ch->name() == name) return ch.get();
    for (auto& ch : parent->children())
        if (GameObject* hit = FindTheChildNode(ch.get(), name)) return hit;
    return nullptr;
}

}  // namespace engine
