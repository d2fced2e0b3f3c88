#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

/// Placement of a game object relative to its parent: local position, rotation and scale,
/// with world values derived through the parent chain. Y is up; metres; angles in degrees
/// where they appear as Euler angles (applied in Z, X, Y order).
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        MarkDirty();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        MarkDirty();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        MarkDirty();
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    /// Sets world position and rotation together (one parent lookup, one invalidation).
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    /// World scale, ignoring rotation skew.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    /// Local-to-world matrix (cached until this object or an ancestor moves).
    const glm::mat4& localToWorld() const;
    /// World-to-local matrix (cached likewise).
    const glm::mat4& worldToLocal() const;
    /// Invalidates the cached world values of this object and its descendants; the scene
    /// calls it on re-parenting.
    void MarkDirty();
    /// Counts the changes of the world values (this object's or an ancestor's placement):
    /// equal counts mean the world placement has not changed in between.
    std::uint32_t changeCount() const { return changes_; }
    /// True while the cached world values wait to be derived again after a change.
    bool worldStale() const { return dirty_; }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

    void Translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(const glm::vec3& degrees);
    /// Turns the forward axis towards a world point.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    /// Quaternion from Euler degrees (Z, then X, then Y).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

  private:
    void Refresh() const;

    GameObject* owner_;
    // World values derived from the parent chain. Invariant: a clean transform has only clean
    // ancestors, so a dirty one has only dirty descendants.
    mutable bool dirty_ = true;
    std::uint32_t changes_ = 0;
    mutable bool inverseDirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace engine
