/*
 * Flattens the 3D scene into instance batches for meshes and one shared triangle list for
 * particles and trails. The main camera comes first: its matrices go into the list, and its axes
 * and position then orient the quads and ribbons towards the viewer. Without an active camera the
 * pass ends before any geometry is gathered. Nothing is kept between calls, so the caller must
 * hand in a cleared list.
 */
#include "engine/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Finds the batch that matches the mesh, texture, lighting mode and opacity, or appends one. Alpha
// 1.0 counts as opaque and 0.99 as transparent. The returned reference points into the vector, so
// use it before the next call, which may reallocate the storage.
MeshBatch& BatchFor(DrawList& out, const MeshKey& key, const MeshRenderer& mr) {
    const bool transparent = mr.color.a < 0.999f;
    for (MeshBatch& b : out.meshBatches)
        if (b.mesh == key && b.transparent == transparent && b.unlit == mr.unlit &&
            b.texture == mr.texture)
            return b;
    MeshBatch& b = out.meshBatches.emplace_back();
    b.mesh = key;
    b.texture = mr.texture;
    b.transparent = transparent;
    b.unlit = mr.unlit;
    return b;
}

}  // namespace

void SceneCollector::Collect(Scene& scene, DrawList& out) {
    Camera* camera = Camera::main();
    if (camera && camera->isActiveAndEnabled()) {
        out.hasCamera = true;
        out.clearColor = camera->backgroundColor;
        out.view = camera->ViewMatrix();
        // The projection needs the target's aspect ratio: 720 x 1280 gives 0.5625. The floor of 1
        // on the height prevents a division by zero.
        out.projection = camera->ProjectionMatrix(static_cast<float>(out.width) /
                                                  static_cast<float>(std::max(1, out.height)));
        out.cameraPosition = camera->transform().position();
    }
    // The later passes dereference camera, which is only known to be valid when this call set
    // hasCamera.
    if (!out.hasCamera) return;  // nothing sees the 3D scene
    CollectMeshes(scene, out);
    CollectParticles(scene, *camera, out);
    CollectTrails(scene, *camera, out);
}

void SceneCollector::CollectMeshes(Scene& scene, DrawList& out) {
    for (MeshRenderer* mr : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!mr->enabled() || mr->color.a <= 0.0f) continue;
        const MeshKey key = MeshKeyFor(mr->shape, mr->size);
        // Read from right to left: the mesh is scaled, moved by the offset, then placed in the
        // world. The offset is therefore in the object's local units and is not multiplied by the
        // mesh scale.
        const glm::mat4 model =
            glm::scale(glm::translate(mr->transform().localToWorld(), mr->offset),
                       MeshScaleFor(key, mr->size));
        MeshBatch& batch = BatchFor(out, key, *mr);
        batch.instances.push_back({model, mr->color});
    }
}

void SceneCollector::CollectParticles(Scene& scene, const Camera& camera, DrawList& out) {
    const glm::vec3 right = camera.transform().right();  // the screen's right
    const glm::vec3 up = camera.transform().up();
    for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled()) continue;
        for (const Particle& p : ps->particles()) {
            const glm::vec4 c = ps->ColorOf(p);
            if (c.a <= 0.0f) continue;
            // Half the edge length on both sides of the centre: a size of 0.2 reaches 0.1 each way
            // along the camera's axes.
            const glm::vec3 r = right * (p.size * 0.5f);
            const glm::vec3 u = up * (p.size * 0.5f);
            const ParticleVertex a{p.position - r - u, {0, 0}, c};
            const ParticleVertex b{p.position + r - u, {1, 0}, c};
            const ParticleVertex d{p.position + r + u, {1, 1}, c};
            const ParticleVertex e{p.position - r + u, {0, 1}, c};
            // Two triangles share the diagonal from a to d, so a visible particle adds six
            // vertices.
            out.particles.insert(out.particles.end(), {a, b, d, a, d, e});
        }
    }
}

void SceneCollector::CollectTrails(Scene& scene, const Camera& camera, DrawList& out) {
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 screenRight = camera.transform().right();
    for (TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
        if (!trail->enabled()) continue;
        const std::vector<TrailPoint>& points = trail->points();
        if (points.empty()) continue;
        // The ribbon runs from the oldest point to the object itself (age 0).
        const glm::vec3 head = trail->transform().position();
        // The object itself counts as one extra point, so three recorded points give four
        // positions and at most three ribbon segments.
        const std::size_t count = points.size() + 1;
        auto positionOf = [&](std::size_t i) {
            return i < points.size() ? points[i].position : head;
        };
        auto ageOf = [&](std::size_t i) {
            return i < points.size() ? trail->clock() - points[i].born : 0.0f;
        };
        // Each point's two edge vertices: across the path, facing the camera; the texture
        // coordinate across the strip gives the particle shader's soft edges.
        auto edges = [&](std::size_t i, ParticleVertex& left, ParticleVertex& right) {
            const glm::vec3 p = positionOf(i);
            // The direction runs from the previous point to the next one, which smooths the bends.
            // At the ends the index is clamped to the point itself, leaving the single adjoining
            // segment.
            const glm::vec3 along =
                positionOf(std::min(i + 1, count - 1)) - positionOf(i > 0 ? i - 1 : 0);
            glm::vec3 side = glm::cross(along, eye - p);
            const float len = glm::length(side);
            // The cross product vanishes when the path stands still or points straight at the eye;
            // normalising it would then divide by zero, so the camera's right serves as the width
            // direction.
            side = len > 1e-6f ? side / len : screenRight;
            const float age = ageOf(i);
            const glm::vec3 half = side * (trail->WidthAt(age) * 0.5f);
            const glm::vec4 c = trail->ColorAt(age);
            left = {p - half, {0.5f, 0.0f}, c};
            right = {p + half, {0.5f, 1.0f}, c};
        };
        ParticleVertex l0, r0, l1, r1;
        edges(0, l0, r0);
        for (std::size_t i = 1; i < count; ++i) {
            edges(i, l1, r1);
            // A point recorded this frame lies where the object is, so its segment to the head has
            // no length and is skipped. The edges still move on below, so that the next segment
            // starts from the right place.
            if (glm::distance(positionOf(i - 1), positionOf(i)) > 1e-5f)
                out.particles.insert(out.particles.end(), {l0, r0, r1, l0, r1, l1});
            l0 = l1;
            r0 = r1;
        }
    }
}

}  // namespace engine
