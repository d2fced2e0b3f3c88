// The game's frame, the game built by its composition root (playfield, managers, canvas,
// loading screen). The heaviest scene: three tables carrying full small levels that swing as
// the levels move them, the game's cannon in fever firing 10 balls a second, and about 100
// balls alive (a tray of resting balls plus the ones in flight), under the HUD and the reward
// effects overlay as play shows them, with 30 coin icons in flight to the counter at all times
// (topped up between frames). Each frame (input, fixed step with the game's components and
// physics, update, tweens, destruction) is measured against
// the Bullet step inside that same frame; heap allocations per frame in steady state count
// Bullet's too. The sweep varies tables, resting balls and balls fired per second.
//
// Headline: BM_PlayfieldFrame/tables:3/resting:90/balls_per_s:10. BM_UiFrame is the same game
// without tables or balls: what the HUD and the overlay with their 30 icons cost, and whether
// they allocate per frame.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FrameStats.h"
#include "core/GameBootstrap.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "data/DataMgr.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/time/Time.h"
#include "playfield/NormalCannon.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/SceneEffectMgr.h"
#include "server/NetInfoMgr.h"
#include "support/SilentAndroidHost.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/GamePanel.h"
#include "ui/hud/LoadingPanel.h"
#include "ui/hud/UIEffectPanel.h"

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

// Fires the cannon at a steady rate, as fever's auto-fire does at 10 a second.
class BenchLauncher : public engine::ComponentT<BenchLauncher> {
  public:
    static constexpr const char* kTypeName = "BenchLauncher";
    void FixedUpdate() override {
        owed += perSecond * engine::Time::deltaTime();
        while (owed >= 1.0f - 1e-4f) {
            owed -= 1.0f;
            if (cannon) cannon->StartGun();
        }
    }
    NormalCannon* cannon = nullptr;
    float perSecond = 10.0f;
    float owed = 0.0f;
};

/// Fever for the whole benchmark. In play, fever's own timer fires 10 balls a second (the
/// headline); for other rates the flow is out of play, fever's timer stays quiet and the
/// launcher fires instead.
struct FeverFlow : GameFlowState {
    bool inPlay = true;
    bool InPlay() const override { return inPlay; }
    bool InFever() const override { return true; }
    bool InRewardLevel() const override { return false; }
};

/// The game plays its sounds through the audio manager; the bench has none, and the seam's
/// stand-in would format a log line for every shot.
struct SilentSounds : PlayfieldSounds {
    void PlaySceneSound(const std::string&) override {}
};

struct World {
    FeverFlow feverFlow;  // these two outlive the scene whose seams point at them
    SilentSounds sounds;
    testsupport::SilentHostScope host;  // the server manager waits and sends nothing
    engine::Scene scene{TUMBLE_SOURCE_DIR "/assets/Resources"};
    engine::PhysicsWorld* physics = nullptr;

    engine::GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, int layer) {
        engine::GameObject* go = scene.CreateObject(name);
        go->transform().setPosition(pos);
        go->setLayer(layer);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }

    /// Icons kept in flight to the coin counter.
    static constexpr int kIconsInFlight = 30;
    UIEffectPanel* fx = nullptr;

    /// The run started as the title's start button starts it, for its HUD and overlay: the test
    /// configuration as if downloaded, the profile read, the two forms shown (no level loaded:
    /// the benchmark's tables are the playfield).
    void ShowHud() {
        std::ifstream in(TUMBLE_SOURCE_DIR "/tests/fixtures/config.json");
        NetInfoMgr* net = NetInfoMgr::GetInstance();
        if (!net->ApplyServerData(nlohmann::ordered_json::parse(in))) {
            std::fprintf(stderr, "bench_playfield_frame: the test configuration was refused\n");
            std::exit(1);
        }
        net->IsEnterGame = true;
        UIManger* ui = UIManger::GetInstance();
        if (auto* loading = dynamic_cast<LoadingPanel*>(ui->GetLoadedForm("LoadingPanel"))) {
            loading->IsEnd = true;
            ui->CloseOrReturnUIForms("LoadingPanel");
        }
        DataMgr::GetInstance()->DataMgrStart();
        ui->CloseOrReturnUIForms("MainPanel");
        ui->ShowUIForms("UIEffectPanel");
        ui->ShowUIForms("GamePanel");
        fx = dynamic_cast<UIEffectPanel*>(ui->GetLoadedForm("UIEffectPanel"));
        if (!fx || !dynamic_cast<GamePanel*>(ui->GetLoadedForm("GamePanel"))) {
            std::fprintf(stderr, "bench_playfield_frame: no HUD or overlay\n");
            std::exit(1);
        }
    }

    /// Launches coin flights (three icons each) until 30 icons are in the air.
    void KeepIconsFlying() {
        while (fx->IconsInFlight() < kIconsInFlight)
            fx->SetRewardEffect(
                ObstacleType::CoinObstacle, {0, 2, 10}, fx->CoinIcon.get(), [] {}, 1);
    }

    World(int tables, int resting, int ballsPerSecond) {
        spdlog::set_level(spdlog::level::err);
        // The whole game, as the game builds it (its playfield, managers, canvas and the
        // loading screen), in fever throughout.
        GameSceneOptions options;
        options.seed = 1;
        options.replaceSeams = [this](GameSeams& seams) {
            seams.flowState.Use(&feverFlow);
            seams.sounds.Use(&sounds);
        };
        BuildGameScene(scene, std::move(options));
        physics = scene.GetSystem<engine::PhysicsWorld>();
        ShowHud();
        // Up to three tables with the biggest small levels.
        const glm::vec3 spots[3] = {{-3.5f, 0.8f, 9}, {3.5f, 0.8f, 9}, {0, 0.8f, 13}};
        const int levels[3] = {19, 8, 18};
        for (int i = 0; i < tables; ++i) {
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
        for (int i = 0; i < resting; ++i) {
            engine::GameObject* b =
                ObjectPoolManager::GetInstance()->GetPooledObject(SceneEffectMgr::kBulletPool);
            b->transform().setPosition({7 + 0.4f * static_cast<float>(i % 10),
                                        1.2f + 0.4f * static_cast<float>(i / 100),
                                        4 + 0.4f * static_cast<float>((i / 10) % 10)});
        }
        // The game's own cannon at its mount, as the run's start puts it there.
        GameMgr::GetInstance()->SetUseCannon();
        auto* cannon = dynamic_cast<NormalCannon*>(GameMgr::GetInstance()->UseCannon.get());
        if (!cannon) {
            std::fprintf(stderr, "bench_playfield_frame: the game made no normal cannon\n");
            std::exit(1);
        }
        // Aim over the tables so the stacks stand while the balls keep coming.
        cannon->CannonOpenFire({0, 5, 16});
        if (ballsPerSecond != 10) {
            feverFlow.inPlay = false;
            auto* launcher = scene.CreateObject("Launcher")->AddComponent<BenchLauncher>();
            launcher->cannon = cannon;
            launcher->perSecond = static_cast<float>(ballsPerSecond);
        }
    }

    int BallsAlive() const {
        int balls = 0;
        for (auto& c :
             ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->Parent()->children())
            balls += c->activeSelf();
        return balls;
    }
};

FrameStats::Summary g_headline{};
bool g_haveHeadline = false;

void BM_PlayfieldFrame(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    const int resting = static_cast<int>(state.range(1));
    const int perSecond = static_cast<int>(state.range(2));
    World w(tables, resting, perSecond);
    for (int i = 0; i < 150; ++i) {  // past the tables' still phase; pools and contacts warm
        w.KeepIconsFlying();
        w.scene.Tick(0.02f);
    }
    FrameStats stats;
    stats.frame.reserve(4096);
    stats.step.reserve(4096);
    for (auto _ : state) {
        w.KeepIconsFlying();  // between frames: a launch is an event, not a frame's work
        stats.Frame(w.scene, *w.physics);
    }
    stats.Report(state);
    state.counters["balls_alive"] = w.BallsAlive();
    state.counters["icons_in_flight"] = w.fx->IconsInFlight();
    state.counters["bodies"] = static_cast<double>(w.physics->bodyCount());
    if (tables == 3 && resting == 90 && perSecond == 10) {
        g_headline = stats.Summarise();
        g_haveHeadline = true;
    }
}
FrameStats::Summary g_ui{};
bool g_haveUi = false;

// The game's frame with the HUD and the overlay's 30 icons but no tables and no balls.
void BM_UiFrame(benchmark::State& state) {
    World w(0, 0, 0);
    for (int i = 0; i < 150; ++i) {
        w.KeepIconsFlying();
        w.scene.Tick(0.02f);
    }
    FrameStats stats;
    stats.frame.reserve(4096);
    stats.step.reserve(4096);
    for (auto _ : state) {
        w.KeepIconsFlying();
        stats.Frame(w.scene, *w.physics);
    }
    stats.Report(state);
    state.counters["icons_in_flight"] = w.fx->IconsInFlight();
    g_ui = stats.Summarise();
    g_haveUi = true;
}
BENCHMARK(BM_UiFrame)->Iterations(20000)->Unit(benchmark::kMicrosecond);

// The headline first, then the sweep.
BENCHMARK(BM_PlayfieldFrame)
    ->ArgNames({"tables", "resting", "balls_per_s"})
    ->Args({3, 90, 10})
    ->ArgsProduct({{1, 2, 3}, {0, 90, 200}, {0, 10, 25}})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_haveHeadline)
        std::printf(
            "heaviest scene: frame / its own Bullet step: median %.3f, p99 %.3f "
            "(frame %.1f us, step %.1f us, game %.1f us); heap allocations per frame %.4f "
            "(Bullet's from the heap %.4f)\n",
            g_headline.ratioMed, g_headline.ratioP99, g_headline.frameMed, g_headline.stepMed,
            g_headline.gameMed, g_headline.allocs, g_headline.bulletAllocs);
    if (g_haveUi)
        std::printf(
            "HUD and overlay with 30 icons in flight, no playfield: frame %.1f us, heap "
            "allocations per frame %.4f\n",
            g_ui.frameMed, g_ui.allocs);
    benchmark::Shutdown();
    return 0;
}
