#pragma once

#include "playfield/SkillBase.h"

/// The fist: sweeps sideways to local x = -5 in 1 s (ease-in-cubic), pushing obstacles by
/// contact, then shakes the camera and ends.
class FistSkill : public engine::ComponentT<FistSkill, SkillBase> {
  public:
    static constexpr const char* kTypeName = "FistSkill";
    void ReleaseSkill() override;
    void PlayEffect(std::function<void()> action) override;
};
