#pragma once

#include "engine/text/BigInteger.h"
#include "playfield/ObstacleBase.h"

/// A coin block: pays its coins when a ball hits it or when it leaves the playfield (the
/// coins fly to the HUD and are added on arrival); touching the ground pays nothing.
class CoinObstacle : public engine::ComponentT<CoinObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "CoinObstacle";

    /// Draws the coin value from the reward calculations and puts its picture on "Coin_AA".
    void InitObstacle() override;
    void HitObstacle(const engine::Collision& collision) override;
    void LeavePlayfield() override;
    void DestroyObstacle() override;

    engine::BigInteger CoinValue{0};

  private:
    void Pay(bool outOfScreen);
};
