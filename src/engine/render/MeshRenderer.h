#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// The procedural shapes the renderer draws.
enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane };

/// What the renderer needs to draw an object: a procedural shape of a size (local units,
/// before the transform's scale), a colour and an optional texture by resource name.
/// Headless runs keep it as plain data.
class MeshRenderer : public ComponentT<MeshRenderer> {
  public:
    static constexpr const char* kTypeName = "MeshRenderer";

    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    std::string texture;
    glm::vec3 offset{0.0f};  ///< centre of the shape in local space
    bool unlit = false;      ///< drawn with its colour and texture as they are (backdrops)

    void Deserialize(const nlohmann::json& j) override;
    static bool ParseShape(const std::string& name, MeshShape& out);
};

}  // namespace engine
