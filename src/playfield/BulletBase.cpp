/*
 * Handles a ball's collisions: the ground ends its flight and an obstacle may vibrate the device.
 */
#include "playfield/BulletBase.h"

#include "engine/host/Haptics.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

void BulletBase::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Ground")) {
        // A ball that is already inactive is not ended again.
        if (gameObject() && gameObject()->activeInHierarchy()) DestroyBullet();
    } else if (other->CompareTag("Ob") && !IsHaptic) {
        IsHaptic = true;
        // The search is case-sensitive: "tnt_2" counts, "TNT" does not.
        const bool tnt = other->name().find("tnt") != std::string::npos;
        engine::Haptics::Play(tnt ? engine::HapticPattern::HeavyImpact
                                  : engine::HapticPattern::MediumImpact);
    }
}
