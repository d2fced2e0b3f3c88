#pragma once

#include "playfield/SkillBase.h"

/// The bomb: falls from 15 m to 0.5 m in 1 s (ease-in-cubic), then blasts every obstacle
/// within 80 m outwards (force 500 × the offset for one step), shakes the camera and ends.
class NuclearBombSkill : public engine::ComponentT<NuclearBombSkill, SkillBase> {
  public:
    static constexpr const char* kTypeName = "NuclearBombSkill";
    static constexpr float kBlastRadius = 80.0f;
    static constexpr float kBlastForce = 500.0f;
    static constexpr float kLandingY = 0.5f;
    static constexpr float kFallSeconds = 1.0f;

    void ReleaseSkill() override;
    void PlayEffect(std::function<void()> action) override;
    /// The landing: vibration, explosion effect, the blast, the shake, the end.
    void Land();
};
