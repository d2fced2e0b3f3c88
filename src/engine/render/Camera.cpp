#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

void Camera::Deserialize(const nlohmann::json& j) {
    fieldOfView = fields::Float(j, "fieldOfView", fieldOfView);
    nearClip = fields::Float(j, "near", nearClip);
    farClip = fields::Float(j, "far", farClip);
    depth = fields::Float(j, "depth", depth);
    orthographic = fields::Bool(j, "orthographic", orthographic);
    orthographicSize = fields::Float(j, "orthographicSize", orthographicSize);
    backgroundColor = fields::Color(j, "background", backgroundColor);
}

Camera* Camera::main() {
    Scene* s = Scene::Current();
    if (!s) return nullptr;
    GameObject* go = s->FindWithTag("MainCamera");
    return go ? go->GetComponent<Camera>() : nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The scene's axes are left-handed as the game's levels were laid out: looking along
    // +Z with +Y up, +X is on the right of the screen. OpenGL's view space looks along -Z
    // with +X right, so the camera's local Z is flipped (a mirror: front faces wind
    // clockwise on screen).
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    // The field of view is vertical at the reference portrait shape; a narrower window widens
    // it so the sides the game was framed for stay in view (a wider one shows more sides).
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    if (aspect > 0.0f && aspect < kReferenceAspect) tanHalf *= kReferenceAspect / aspect;
    return glm::perspective(2.0f * std::atan(tanHalf), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const glm::vec2& p) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const glm::vec2 ndc(2.0f * p.x / w - 1.0f, 2.0f * p.y / h - 1.0f);
    const glm::mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    Ray r;
    r.origin = glm::vec3(nearP);
    r.direction = glm::normalize(glm::vec3(farP - nearP));
    return r;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    glm::vec4 clip = ProjectionMatrix(w / h) * ViewMatrix() * glm::vec4(world, 1.0f);
    const float dist = clip.w;
    if (clip.w != 0.0f) clip /= clip.w;
    return {(clip.x + 1.0f) * 0.5f * w, (clip.y + 1.0f) * 0.5f * h, dist};
}

}  // namespace engine
