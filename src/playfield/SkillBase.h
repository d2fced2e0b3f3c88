#pragma once

#include <functional>

#include "engine/scene/Component.h"

/// Base of a skill template's component: a one-shot attack that ends itself. Touching the
/// "LevelBottom" before its effect has happened plays the effect and then ends the skill.
class SkillBase : public engine::Component {
  public:
    /// Starts the skill; the base clears IsFinishEffect.
    virtual void ReleaseSkill() { IsFinishEffect = false; }
    /// Clears the controller's "releasing a skill" flag and destroys the skill's object.
    virtual void EndSkill();
    /// The skill's closing effect; `action` runs when it is over. Nothing in the base.
    virtual void PlayEffect(std::function<void()> action) {
        if (action) action();
    }

    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Shakes the main camera for 1 s (strength 0.1 sideways and up), then runs `action`.
    static void ShakeCamera(std::function<void()> action);

    bool IsFinishEffect = false;
};
