/*
 * Maps cannon and ball grades to their names.
 */
#include "playfield/CannonType.h"

const char* CannonTypeName(CannonType t) {
    switch (t) {
        case CannonType::NormalCannon:
            return "NormalCannon";
        case CannonType::BatterCannon:
            return "BatterCannon";
        case CannonType::BestCannon:
            return "BestCannon";
    }
    // Reached only by a value outside the enumerators, which is then named as the normal grade.
    return "NormalCannon";
}

const char* BulletTypeName(BulletType t) {
    switch (t) {
        case BulletType::NormalBullet:
            return "NormalBullet";
        case BulletType::ExplosionBullet:
            return "ExplosionBullet";
        case BulletType::MagneticForceBullet:
            return "MagneticForceBullet";
    }
    // CannonBase casts a profile number to this type; a grade of 7 would end here.
    return "NormalBullet";
}
