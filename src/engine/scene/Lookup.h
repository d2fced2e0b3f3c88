#pragma once

#include <string_view>

namespace engine {

class GameObject;

/// The first descendant of `parent` named `name`: a direct child first (a name with "/" is a
/// path, tried from `parent` first), otherwise a depth-first search below each direct child
/// in order (a path may then start at any deeper node). Null when nothing matches.
GameObject* FindTheChildNode(const GameObject* parent, std::string_view name);

}  // namespace engine
