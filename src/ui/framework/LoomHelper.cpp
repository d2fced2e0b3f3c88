/*
 * Forwards child lookups to the engine's search and attaches a node to a parent with a neutral
 * local transform.
 */
#include "ui/framework/LoomHelper.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lookup.h"

engine::GameObject* LoomHelper::FindTheChildNode(const engine::GameObject* goParent,
                                                 const std::string& childName) {
    return engine::FindTheChildNode(goParent, childName);
}

void LoomHelper::AddChildNodeToParentNode(engine::GameObject* parent, engine::GameObject* child) {
    if (!child) {
        spdlog::warn("AddChildNodeToParentNode: no child");
        return;
    }
    // The resets follow the re-parenting, so they place the child at its new parent's origin.
    child->SetParent(parent, false);
    child->transform().setLocalPosition(glm::vec3(0.0f));
    child->transform().setLocalScale(glm::vec3(1.0f));
    child->transform().setLocalEulerAngles(glm::vec3(0.0f));
}
