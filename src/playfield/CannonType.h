#pragma once

/// Cannon grades; a grade's name is its template name under "Cannon/".
enum class CannonType { NormalCannon = 0, BatterCannon = 1, BestCannon = 2 };
/// Ball grades; a grade's name plus "Pool" is its pool name.
enum class BulletType { NormalBullet = 0, ExplosionBullet = 1, MagneticForceBullet = 2 };

/// "NormalCannon", "BatterCannon", "BestCannon".
const char* CannonTypeName(CannonType t);
/// "NormalBullet", "ExplosionBullet", "MagneticForceBullet".
const char* BulletTypeName(BulletType t);
