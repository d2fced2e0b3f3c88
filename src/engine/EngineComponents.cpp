#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Each engine module registers the components it provides here.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleSystem>();
}

}  // namespace engine
