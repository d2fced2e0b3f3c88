#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Scene;
class Camera;

/// Fills a DrawList's 3D part from a scene: the main camera's matrices and background,
/// every active, enabled MeshRenderer as an instance of its shared mesh (grouped by mesh,
/// texture and opacity, so one mesh costs one draw whatever the number of objects), and
/// the living particles of every ParticleSystem as camera-facing quads, and every
/// TrailRenderer as a camera-facing ribbon in the same vertex list (the same draw).
class SceneCollector {
  public:
    /// Adds the scene's 3D content to `out` for a target of out.width x out.height pixels.
    static void Collect(Scene& scene, DrawList& out);

  private:
    static void CollectMeshes(Scene& scene, DrawList& out);
    static void CollectParticles(Scene& scene, const Camera& camera, DrawList& out);
    static void CollectTrails(Scene& scene, const Camera& camera, DrawList& out);
};

}  // namespace engine
