#pragma once

#include <string>

namespace engine {
class GameObject;
}

/// Scene-tree helpers the forms and managers use.
class LoomHelper {
  public:
    /// The first descendant of `goParent` named `childName` (a name with "/" is a path),
    /// direct children first, then depth first; null when nothing matches.
    static engine::GameObject* FindTheChildNode(const engine::GameObject* goParent,
                                                const std::string& childName);
    /// Re-parents `child` under `parent` keeping its local values, then resets its local
    /// position and rotation to zero and its local scale to one.
    static void AddChildNodeToParentNode(engine::GameObject* parent, engine::GameObject* child);
};
