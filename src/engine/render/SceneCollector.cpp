#include "engine/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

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
        out.projection = camera->ProjectionMatrix(static_cast<float>(out.width) /
                                                  static_cast<float>(std::max(1, out.height)));
        out.cameraPosition = camera->transform().position();
    }
    if (!out.hasCamera) return;  // nothing sees the 3D scene
    CollectMeshes(scene, out);
    CollectParticles(scene, *camera, out);
}

void SceneCollector::CollectMeshes(Scene& scene, DrawList& out) {
    for (MeshRenderer* mr : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!mr->enabled() || mr->color.a <= 0.0f) continue;
        const MeshKey key = MeshKeyFor(mr->shape, mr->size);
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
            const glm::vec3 r = right * (p.size * 0.5f);
            const glm::vec3 u = up * (p.size * 0.5f);
            const ParticleVertex a{p.position - r - u, {0, 0}, c};
            const ParticleVertex b{p.position + r - u, {1, 0}, c};
            const ParticleVertex d{p.position + r + u, {1, 1}, c};
            const ParticleVertex e{p.position - r + u, {0, 1}, c};
            out.particles.insert(out.particles.end(), {a, b, d, a, d, e});
        }
    }
}

}  // namespace engine
