#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace physicstest {

/// Records every collision and trigger callback its object receives.
class CollisionListener : public engine::ComponentT<CollisionListener> {
  public:
    static constexpr const char* kTypeName = "CollisionListener";
    struct Hit {
        std::string other;
        engine::Collider* otherCollider;
        engine::Rigidbody* otherBody;
        glm::vec3 normal;
        glm::vec3 point;
        glm::vec3 relativeVelocity;
        int contactCount;
        std::uint64_t frame;
    };
    void OnCollisionEnter(const engine::Collision& c) override {
        hits.push_back({c.gameObject->name(), c.collider, c.rigidbody, c.GetContact(0).normal,
                        c.GetContact(0).point, c.relativeVelocity, c.contactCount,
                        scene().time().frameCount});
    }
    void OnTriggerEnter(engine::Collider* other) override {
        triggers.push_back(other->gameObject()->name());
    }
    int HitsWith(const std::string& name) const {
        int n = 0;
        for (auto& h : hits) n += h.other == name ? 1 : 0;
        return n;
    }
    std::vector<Hit> hits;
    std::vector<std::string> triggers;
};

/// A fresh scene with a physics world, stepped at the fixed 0.02 s step (one step a frame).
class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    /// Runs `seconds` of frames of exactly one fixed step each.
    void Simulate(float seconds) { scene.RunFor(seconds, kStep); }

    /// A box; with mass > 0 it gets a dynamic Rigidbody, with mass 0 it is static.
    engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, float mass,
                            int layer = 0) {
        engine::GameObject* go = scene.CreateObject(name);
        go->setLayer(layer);
        go->transform().setPosition(position);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        if (mass > 0.0f) go->AddComponent<engine::Rigidbody>()->setMass(mass);
        return go;
    }

    engine::GameObject* Ball(const std::string& name, glm::vec3 position, float radius,
                             float mass = 1.0f) {
        engine::GameObject* go = scene.CreateObject(name);
        go->transform().setPosition(position);
        go->AddComponent<engine::SphereCollider>()->setRadius(radius);
        go->AddComponent<engine::Rigidbody>()->setMass(mass);
        return go;
    }

    /// A static 40 × 1 × 40 slab whose top face is at y = 0.
    engine::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, 0.0f); }

    engine::Scene scene;
    engine::PhysicsWorld* world = scene.AddSystem<engine::PhysicsWorld>();
};

}  // namespace physicstest
