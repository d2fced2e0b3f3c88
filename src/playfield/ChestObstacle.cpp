/*
 * Plays out a chest's opening, from the end of "dakai" through the thrown lid to the chest's
 * delayed removal.
 */
#include "playfield/ChestObstacle.h"

#include "core/GameSeams.h"
#include "engine/host/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

// Replaces the base handler without calling it, so it must start OpenRewardBox itself.
void ChestObstacle::OnStateExit(const std::string& state) {
    if (state != "dakai") return;
    GameSeams::Get().sounds->PlaySceneSound("OpenBox");
    engine::Haptics::PlayContinuous(0.5f, 0.8f, 1.0f);
    OpenRewardBox();
}

void ChestObstacle::OpenRewardBox() {
    engine::GameObject* go = gameObject();
    if (engine::GameObject* lid = go->child(1)) {
        // An existing collider or body is reused; a new collider takes the mesh's size.
        if (!lid->GetComponent<engine::BoxCollider>()) {
            auto* col = lid->AddComponent<engine::BoxCollider>();
            if (auto* mr = lid->GetComponent<engine::MeshRenderer>()) col->setSize(mr->size);
        }
        auto* rb = lid->GetComponent<engine::Rigidbody>();
        if (!rb) rb = lid->AddComponent<engine::Rigidbody>();
        // With kLidForce at 2000 the force is (0, 1600, 400), mostly upwards.
        rb->AddForce(glm::vec3(0.0f, 0.8f, 0.2f) * kLidForce, engine::ForceMode::Force);
    }
    if (engine::GameObject* inside = go->child(2)) inside->SetActive(true);
    Invoke("OpenRewardBox", 1.5f, [this] { DestroyObstacle(); });
}
