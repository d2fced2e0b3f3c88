#pragma once

#include <string_view>

namespace engine {

class GameObject;

/// The first descendant of `parent` named `name`: a direct child first (a name with "/" is a
/// path below `parent`), otherwise a depth-first search below each direct child in order.
/// Null when nothing matches.
GameObject* FindTheChildNode(const GameObject* parent, std::string_view name);

}  // namespace engine
