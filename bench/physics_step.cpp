// Three moving tables with 60 stacked boxes each: the scene's full frame (transform sync,
// step, write-back, contact tracking and callbacks) against the Bullet step inside those same
// frames, and heap allocations per frame in steady state (Bullet's included, counted through
// its allocator hook).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "FrameStats.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

// Drives a table like the levels do: a triangle-wave velocity set every fixed step.
class TableMotion : public ComponentT<TableMotion> {
  public:
    static constexpr const char* kTypeName = "TableMotion";
    void Start() override { body = gameObject()->GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        body->setVelocity({Advance(scene().time().deltaTime), 0, 0});
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    /// The next step's speed along x.
    float Advance(float step) {
        speed += step * dir * 0.05f * sign;
        if (speed * sign > 0.12f) dir = -1.0f;
        if (speed * sign < -0.12f) dir = 1.0f;
        return speed;
    }
    Rigidbody* body = nullptr;
    float speed = 0.0f;
    float dir = 1.0f;
    float sign = 1.0f;
};

// Counts contacts, as obstacles and balls listen for them.
class ContactCounter : public ComponentT<ContactCounter> {
  public:
    static constexpr const char* kTypeName = "ContactCounter";
    void OnCollisionEnter(const Collision&) override { ++count; }
    int count = 0;
};

void BuildLevel(Scene& scene) {
    scene.AddSystem<PhysicsWorld>();
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({60, 1, 60});
    const float tableX[3] = {-4.0f, 0.0f, 4.0f};
    for (int t = 0; t < 3; ++t) {
        GameObject* table = scene.CreateObject("Table");
        table->transform().setPosition({tableX[t], 2.0f, 0});
        table->AddComponent<BoxCollider>()->setSize({3, 0.3f, 2.4f});
        auto* rb = table->AddComponent<Rigidbody>();
        rb->setMass(50);
        rb->setUseGravity(false);
        rb->setConstraints(kFreezePositionY | kFreezeRotation);
        table->AddComponent<TableMotion>()->sign = t == 2 ? -1.0f : 1.0f;
        GameObject* point = scene.CreateObject("Point", table);
        point->transform().setLocalPosition({0, 0.15f, 0});
        // 4 × 3 columns, 5 high: 60 boxes.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                for (int z = 0; z < 3; ++z) {
                    GameObject* box = scene.CreateObject("Ob", point);
                    box->setTag("Ob");
                    box->transform().setLocalPosition({-0.66f + static_cast<float>(x) * 0.44f,
                                                       0.2f + static_cast<float>(y) * 0.401f,
                                                       -0.44f + static_cast<float>(z) * 0.44f});
                    box->AddComponent<BoxCollider>()->setSize(glm::vec3(0.4f));
                    box->AddComponent<Rigidbody>()->setMass(1.0f);
                    box->AddComponent<ContactCounter>();
                }
    }
    scene.RunFor(2.0f, 0.02f);  // settle, and let the pools and pair caches fill
}

double AwakeBodies(btDiscreteDynamicsWorld& world) {
    int n = 0;
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        n += world.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
    return n;
}

void BM_SceneFrame(benchmark::State& state) {
    Scene scene;
    BuildLevel(scene);
    const PhysicsWorld& physics = *scene.GetSystem<PhysicsWorld>();
    FrameStats stats;
    stats.frame.reserve(1 << 16);
    stats.step.reserve(1 << 16);
    for (auto _ : state) stats.Frame(scene, physics);  // one frame with exactly one fixed step
    stats.Report(state);
    btDiscreteDynamicsWorld& world = scene.GetSystem<PhysicsWorld>()->dynamicsWorld();
    state.counters["bodies"] = static_cast<double>(world.getNumCollisionObjects());
    state.counters["awake"] = AwakeBodies(world);
    state.counters["manifolds"] = world.getDispatcher()->getNumManifolds();
}

BENCHMARK(BM_SceneFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
