#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// A ray in world space; direction has unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective (or orthographic) camera looking along its object's forward axis (+Z).
/// Cameras draw in ascending depth; the UI camera draws the canvas.
class Camera : public ComponentT<Camera> {
  public:
    static constexpr const char* kTypeName = "Camera";

    float fieldOfView = 60.0f;  ///< vertical, degrees, at the reference shape or wider
    /// Width over height of the 720 x 1280 reference screen; narrower screens keep its
    /// horizontal view.
    static constexpr float kReferenceAspect = 720.0f / 1280.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in world units
    glm::vec4 backgroundColor{0.85f, 0.93f, 1.0f, 1.0f};

    void Deserialize(const nlohmann::json& j) override;

    /// The camera tagged "MainCamera" in the current scene, or null.
    static Camera* main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    /// A ray from the camera through a screen point (pixels, origin bottom-left).
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    /// Screen point (pixels, origin bottom-left) of a world point; z is the distance.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
};

}  // namespace engine
