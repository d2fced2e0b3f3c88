#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "playfield/ObstacleBase.h"

/// What chests and phone boxes share: ten ball hits, each playing the shake state
/// "doudong"; the tenth plays the opening state "dakai" and sparkles; later hits do nothing.
/// When "dakai" ends, OpenRewardBox runs. The tweens give the states their look.
class BoxObstacleBase : public ObstacleBase {
  public:
    static constexpr int kBlood = 10;

    void Awake() override;
    void HitObstacle(const engine::Collision& collision) override;
    void DestroyObstacle() override;
    /// The box has finished opening.
    virtual void OpenRewardBox() = 0;

    engine::Ref<engine::Animator> BoxAnimation;
    int Blood = kBlood;
    bool IsEnd = false;

  protected:
    /// Runs when an animation state of the box ends.
    virtual void OnStateExit(const std::string& state);
};
