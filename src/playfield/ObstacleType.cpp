/*
 * Turns an obstacle kind into its name as a string literal, which the caller need not free.
 */
#include "playfield/ObstacleType.h"

const char* ObstacleTypeName(ObstacleType t) {
    switch (t) {
        case ObstacleType::NormalObstacle:
            return "NormalObstacle";
        case ObstacleType::SplinteringObstacle:
            return "SplinteringObstacle";
        case ObstacleType::ExplosionObstacle:
            return "ExplosionObstacle";
        case ObstacleType::ChestObstacle:
            return "ChestObstacle";
        case ObstacleType::CoinObstacle:
            return "CoinObstacle";
        case ObstacleType::MoneyObstacle:
            return "MoneyObstacle";
        case ObstacleType::RandRewardOb:
            return "RandRewardOb";
        case ObstacleType::PhoneOb:
            return "PhoneOb";
    }
    // Reached only by a value outside the enum, such as 8 cast to it. With no default case,
    // compilers can warn about a kind left out above.
    return "NormalObstacle";
}
