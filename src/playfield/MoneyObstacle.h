#pragma once

#include "playfield/ObstacleBase.h"

/// A money block: pays its dollars when a ball hits it or when it leaves the playfield (the
/// coins fly to the HUD and are added on arrival); touching the ground pays nothing.
class MoneyObstacle : public engine::ComponentT<MoneyObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "MoneyObstacle";

    /// Draws the money value (hundredths) and puts its picture on "Coin_AA".
    void InitObstacle() override;
    void HitObstacle(const engine::Collision& collision) override;
    void LeavePlayfield() override;
    void DestroyObstacle() override;

    float MoneyValue = 0.0f;  ///< dollars

  private:
    void Pay(bool outOfScreen);
};
