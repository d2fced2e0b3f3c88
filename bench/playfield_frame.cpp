// The heaviest playfield scene: three tables carrying full small levels that swing as the
// levels move them, the cannon in fever firing every 0.1 s, and about 100 balls alive (a
// tray of resting balls plus the ones in flight). Measures the full frame (input, fixed
// step with the game's components and physics, update, tweens, destruction) against the
// bare Bullet step of the same world, and counts heap allocations per frame in steady state.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "core/GameSeams.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "playfield/NormalCannon.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/TouchMgr.h"

namespace {

// Side to side like a level's table: still for 2 s, then a triangle-wave velocity.
class BenchTableMotion : public engine::ComponentT<BenchTableMotion> {
  public:
    static constexpr const char* kTypeName = "BenchTableMotion";
    float sign = 1.0f;
    void FixedUpdate() override {
        const float step = engine::Time::deltaTime();
        timer += step;
        if (timer < 2.0f) return;
        speed.x += step * dir * 0.05f * sign;
        if (speed.x * sign > 0.12f) dir = -1;
        if (speed.x * sign < -0.12f) dir = 1;
        gameObject()->GetComponent<engine::Rigidbody>()->setVelocity(speed);
    }
    float timer = 0.0f, dir = 1.0f;
    glm::vec3 speed{0.0f};
};

/// Fever runs for the whole benchmark.
struct FeverFlow : GameFlowState {
    bool InPlay() const override { return true; }
    bool InFever() const override { return true; }
    bool InRewardLevel() const override { return false; }
};

struct World {
    FeverFlow feverFlow;  // outlives the scene whose seam points at it
    engine::Scene scene{TUMBLE_SOURCE_DIR "/assets/Resources"};
    engine::PhysicsWorld* physics = nullptr;

    engine::GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer) {
        engine::GameObject* go = scene.CreateObject(name);
        go->transform().setPosition(pos);
        go->setLayer(layer);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }

    World() {
        spdlog::set_level(spdlog::level::warn);
        RegisterPlayfieldComponents(scene.resources().registry());
        physics = scene.AddSystem<engine::PhysicsWorld>();
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, 0)->setTag("Ground");
        GameSeams::Get().flowState.Use(&feverFlow);
        SceneEffectMgr::GetInstance();
        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().setPosition({0, 5, -6});
        // Three tables with the biggest small levels.
        const glm::vec3 spots[3] = {{-3.5f, 0.8f, 9}, {3.5f, 0.8f, 9}, {0, 0.8f, 13}};
        const int levels[3] = {19, 8, 18};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* table = Box("Table", spots[i], {3, 0.4f, 3}, 9);
            auto* rb = table->AddComponent<engine::Rigidbody>();
            rb->setMass(100000.0f);
            rb->setUseGravity(false);
            if (i < 2) table->AddComponent<BenchTableMotion>()->sign = i == 0 ? 1.0f : -1.0f;
            engine::GameObject* point = scene.CreateObject("Point", table);
            point->transform().setLocalPosition({0, 0.2f, 0});
            scene.Instantiate("ObstacleLevel/SmallLevel/" + std::to_string(levels[i]), point);
        }
        // A tray of resting balls beside the tables: balls alive but not flying.
        Box("Tray", {9, 0.5f, 6}, {6, 1, 6}, 0);
        for (int i = 0; i < 90; ++i) {
            engine::GameObject* b =
                ObjectPoolManager::GetInstance()->GetPooledObject(SceneEffectMgr::kBulletPool);
            b->transform().setPosition({7 + 0.4f * static_cast<float>(i % 10), 1.2f,
                                        4 + 0.4f * static_cast<float>(i / 10)});
        }
        engine::GameObject* cannonGo = scene.Instantiate("Cannon/NormalCannon");
        auto* cannon = cannonGo->GetComponent<NormalCannon>();
        cannon->InitCannon(CannonType::NormalCannon);
        TouchMgr::GetInstance();
        // Fever aims over the tables so the stacks stand while the balls keep coming.
        cannon->CannonOpenFire({0, 5, 16});
    }
};

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_PlayfieldFrame(benchmark::State& state) {
    World w;
    w.scene.RunFor(3.0f, 0.02f);  // past the tables' still phase, pool and contacts warm
    std::vector<double> frame, inFrame;
    frame.reserve(4096);
    inFrame.reserve(4096);
    long long allocations = 0;
    int balls = 0;
    for (auto _ : state) {
        const long long a0 = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        w.scene.Tick(0.02f);  // one frame with exactly one fixed step
        const auto t1 = std::chrono::steady_clock::now();
        allocations += g_allocations.load() - a0;
        frame.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        inFrame.push_back(w.physics->lastBulletStepMicros());
    }
    for (auto& c :
         ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->Parent()->children())
        balls += c->activeSelf();
    // The same frames' own Bullet steps: the fair "bare step of the same world".
    std::vector<double> ratios(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) ratios[i] = frame[i] / inFrame[i];
    state.counters["step_in_frame_med_us"] = Percentile(inFrame, 0.5);
    state.counters["ratio_in_frame_med"] = Percentile(ratios, 0.5);
    state.counters["ratio_in_frame_p99"] = Percentile(ratios, 0.99);
    // The bare Bullet step of the same world afterwards, with nothing driving the tables.
    std::vector<double> bare;
    bare.reserve(frame.size());
    btDiscreteDynamicsWorld& bt = w.physics->dynamicsWorld();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        bt.stepSimulation(0.02f, 0, 0.02f);
        const auto t1 = std::chrono::steady_clock::now();
        bare.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const double fMed = Percentile(frame, 0.5), fP99 = Percentile(frame, 0.99);
    const double bMed = Percentile(bare, 0.5), bP99 = Percentile(bare, 0.99);
    state.counters["frame_med_us"] = fMed;
    state.counters["frame_p99_us"] = fP99;
    state.counters["bullet_med_us"] = bMed;
    state.counters["bullet_p99_us"] = bP99;
    state.counters["ratio_med"] = fMed / bMed;
    state.counters["ratio_p99"] = fP99 / bP99;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frame.size());
    state.counters["balls_alive"] = balls;
    state.counters["bodies"] = static_cast<double>(w.physics->bodyCount());
}
BENCHMARK(BM_PlayfieldFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
