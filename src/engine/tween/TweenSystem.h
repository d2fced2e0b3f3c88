#pragma once

#include <vector>

#include "engine/scene/SceneSystem.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Runs every tween of the scene once per frame, after Update and the routines. Finished,
/// killed and target-less tweens are dropped.
class TweenSystem : public SceneSystem {
  public:
    /// The current scene's tween system, added on first use.
    static TweenSystem* Get();

    /// Starts running a tween (shortcuts do this for you).
    TweenPtr Add(TweenPtr t);
    /// Stops running a tween without killing it (a sequence takes it over).
    void Remove(const TweenPtr& t);
    /// Kills every tween bound to this target token.
    void KillTarget(const std::weak_ptr<char>& target, bool complete = false);
    std::size_t Count() const { return tweens_.size() + incoming_.size(); }

    void Update(float dt) override;

  private:
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> incoming_;
    bool updating_ = false;
};

}  // namespace engine
