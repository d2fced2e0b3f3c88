#pragma once

/// The obstacle kinds; the names of 4, 5 and 6 are template names under
/// "ObstacleLevel/RandomRewardItem/".
enum class ObstacleType {
    NormalObstacle = 0,
    SplinteringObstacle = 1,
    ExplosionObstacle = 2,
    ChestObstacle = 3,
    CoinObstacle = 4,
    MoneyObstacle = 5,
    RandRewardOb = 6,
    PhoneOb = 7,
};

/// The kind's name ("CoinObstacle").
const char* ObstacleTypeName(ObstacleType t);
