#pragma once

namespace engine {

class GameObject;

/// A piece of the engine that joins the frame loop (input, physics, tweens, drawing, audio).
/// The scene calls the hooks in the frame order given in Scene::Tick.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    /// Start of the frame: read input.
    virtual void BeginFrame(float /*dt*/) {}
    /// One fixed step, after the components' FixedUpdate: physics and collision callbacks.
    virtual void FixedStep(float /*step*/) {}
    /// After Update and the routines: tweens.
    virtual void Update(float /*dt*/) {}
    /// After the components' LateUpdate.
    virtual void LateUpdate(float /*dt*/) {}
    /// After the end-of-frame destruction: drawing.
    virtual void EndFrame() {}
    /// An object is about to be freed (its components have had OnDestroy).
    virtual void OnObjectDestroyed(GameObject& /*go*/) {}
};

}  // namespace engine
