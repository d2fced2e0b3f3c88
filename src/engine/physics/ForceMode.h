#pragma once

namespace engine {

/// How Rigidbody::AddForce reads its vector. Everything added between two steps is applied
/// at the start of the next step as one impulse.
enum class ForceMode {
    Force,           ///< newtons, acting for one step: impulse = force × step
    Acceleration,    ///< m/s², acting for one step regardless of mass: impulse = a × mass × step
    Impulse,         ///< newton-seconds, applied at once
    VelocityChange,  ///< m/s, applied at once regardless of mass
};

/// Axes a Rigidbody may not move or turn along; combine with |.
enum RigidbodyConstraints : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

}  // namespace engine
