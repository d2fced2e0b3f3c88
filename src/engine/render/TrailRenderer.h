#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// One recorded place of a trail, world space.
struct TrailPoint {
    glm::vec3 position{0.0f};
    float born = 0.0f;  ///< the trail's clock when it was recorded, seconds
};

/// A fading ribbon behind a moving object: the object's recent positions (one every
/// `minVertexDistance` metres, each living `time` seconds), drawn as a camera-facing strip
/// that narrows from `startWidth` at the object to `endWidth` at its tail and fades out.
/// It lives on the moving object itself, so cloning or pooling the object carries it along;
/// disabling the object (returning it to a pool) and enabling it again start an empty trail,
/// so a reused object never draws a streak from where it was before. Headless runs keep the
/// points as plain data; the renderer draws them with the particles, in the same draw.
class TrailRenderer : public ComponentT<TrailRenderer> {
  public:
    static constexpr const char* kTypeName = "TrailRenderer";
    /// The most points kept; older ones are dropped first (so a trail never grows storage).
    static constexpr int kMaxPoints = 48;

    float time = 0.3f;               ///< seconds a point lives
    float startWidth = 0.25f;        ///< width at the object, metres
    float endWidth = 0.0f;           ///< width at the oldest point, metres
    glm::vec4 color{1.0f};           ///< colour at the object; alpha fades to 0 at the tail
    float minVertexDistance = 0.1f;  ///< metres the object moves before a new point
    bool emitting = true;            ///< records new points (old ones still fade)

    void Deserialize(const nlohmann::json& j) override;
    void OnEnable() override { Clear(); }
    void OnDisable() override { Clear(); }
    /// Ages the points and records the object's position (after the frame's moves).
    void LateUpdate() override;

    /// Drops every point: the trail starts again from the object's next position.
    void Clear() { points_.clear(); }
    /// The recorded points, oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    /// Seconds the trail has run (the clock points are born on).
    float clock() const { return clock_; }
    /// Width and colour of a point of `age` seconds (0 at the object).
    float WidthAt(float age) const;
    glm::vec4 ColorAt(float age) const;
    /// Advances the trail by `dt` seconds with the object at `position` (LateUpdate calls it
    /// with the frame time and the object's place).
    void Advance(float dt, const glm::vec3& position);

  private:
    std::vector<TrailPoint> points_;
    float clock_ = 0.0f;
};

}  // namespace engine
