#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

/// One more shot in a reward level for a rewarded video ("14"), or jump: leave the reward
/// level and load the next one.
class RewardLevelGetBulletPanel
    : public engine::ComponentT<RewardLevelGetBulletPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "RewardLevelGetBulletPanel";

    void Awake() override;
    void Display() override;
    void Hidding() override;

    void OnVideoBtn();
    void OnJumpBtn();
};
