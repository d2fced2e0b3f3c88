/*
 * Enters the engine's own component types, from animation, rendering, physics, UI and audio, into
 * the registry the caller passes in. One function does it with one Register call per type; the
 * type is a template argument, which is why each component's header is included here. Nothing is
 * kept between calls.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

// Each engine module registers the components it provides here.
void RegisterEngineComponents(ComponentRegistry& registry) {
    // A new engine component needs its own Register line here as well as its include above, since
    // the list is written out by hand.
    registry.Register<Animator>();
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<SpriteRenderer>();
    registry.Register<TrailRenderer>();
    registry.Register<Rigidbody>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<CanvasGroup>();
    registry.Register<ScrollRect>();
    registry.Register<ScratchSurface>();
    registry.Register<AudioSource>();
}

}  // namespace engine
