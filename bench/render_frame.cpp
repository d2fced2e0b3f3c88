// Drawing cost of the heaviest playfield scene: three tables with full small levels, about
// 100 balls, a burst of particles and a HUD-like canvas, drawn by the OpenGL ES backend into
// a 720 x 1280 offscreen target (Mesa llvmpipe under Xvfb here). Reports draw calls,
// triangles and the frame time (scene tick plus drawing, finished with glFinish). Needs a
// display: run under xvfb-run. TUMBLE_BENCH_PNG=<file> also writes the last frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/host/AssetsDir.h"
#include "engine/host/Window.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/SceneEffectMgr.h"

namespace {

// Times the drawing of one fixed scene: the benchmark opens a window, prepares a GL backend with
// an offscreen target, gives it to World, warms the scene up and then times ticks that end in
// glFinish. World builds everything in its constructor, and its renderer takes ownership of the
// backend while a plain pointer stays behind for reading pixels. The order window, backend, World
// matters, because each one needs the one before it. These two sizes are shared by the window, the
// screen, the target and the PNG, so they have to change together.
constexpr int kW = 720, kH = 1280;

struct World {
    engine::Scene scene{TUMBLE_SOURCE_DIR "/assets/Resources"};
    engine::GlBackend* gl = nullptr;
    engine::Renderer* renderer = nullptr;

    // The collider and the mesh get the same size, so what is drawn matches what the balls and
    // stacks collide with.
    engine::GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, glm::vec4 color,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene.CreateObject(name, parent);
        go->transform().setPosition(pos);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        auto* mr = go->AddComponent<engine::MeshRenderer>();
        mr->size = size;
        mr->color = color;
        return go;
    }

    engine::GameObject* Ui(const char* name, engine::GameObject* parent, glm::vec2 anchor,
                           glm::vec2 pos, glm::vec2 size) {
        engine::GameObject* go = scene.CreateObject(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        // One point serves as both anchors, so this helper cannot make an element that stretches
        // between two anchors.
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }

    void Label(engine::GameObject* parent, const char* text, int size, glm::vec2 anchor,
               glm::vec2 pos, glm::vec4 color) {
        auto* t = Ui("Label", parent, anchor, pos, {200, 80})->AddComponent<engine::Text>();
        t->alignment = engine::TextAnchor::MiddleLeft;
        t->text = text;
        t->fontSize = size;
        t->color = color;
    }

    // The order of the steps counts: screen size, component registration and systems come first,
    // then the objects that rely on them.
    explicit World(std::unique_ptr<engine::GlBackend> backend) {
        spdlog::set_level(spdlog::level::warn);
        engine::Screen::SetSize(kW, kH);
        // Registration has to precede the Instantiate calls below, which build the levels through
        // this same scene.
        RegisterPlayfieldComponents(scene.resources().registry());
        scene.AddSystem<engine::PhysicsWorld>();
        // The raw pointer must be taken before the move on the next statement, which leaves
        // backend null. It stays valid only as long as the renderer keeps the backend.
        gl = backend.get();
        renderer = scene.AddSystem<engine::Renderer>(
            scene, std::move(backend),
            engine::Renderer::DefaultFontFile(TUMBLE_SOURCE_DIR "/assets"));
        Box("Ground", {0, -0.5f, 10}, {80, 1, 80}, {0.92f, 0.96f, 0.98f, 1})->setTag("Ground");
        auto* map = Box("Map", {0, 10, 31}, {80, 40, 0.1f}, {1, 1, 1, 1});
        map->GetComponent<engine::MeshRenderer>()->texture = "Map/Map0";
        map->GetComponent<engine::MeshRenderer>()->unlit = true;
        // The result is dropped because the call is wanted for its effect: the manager exists
        // before the ball loop asks for objects from kBulletPool.
        SceneEffectMgr::GetInstance();
        engine::GameObject* cam = scene.CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform().setPosition({0, 5, -3});
        cam->transform().setLocalEulerAngles({17.1f, 0, 0});
        const glm::vec3 spots[3] = {{-2.2f, 0.8f, 9}, {2.2f, 0.8f, 9}, {0, 0.8f, 13}};
        const int levels[3] = {19, 8, 18};
        const glm::vec4 tables[3] = {
            {0.81f, 0.91f, 1.0f, 1}, {1.0f, 0.87f, 0.9f, 1}, {0.86f, 0.96f, 0.86f, 1}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* table = Box("Table", spots[i], {3, 0.4f, 3}, tables[i]);
            auto* rb = table->AddComponent<engine::Rigidbody>();
            // Without gravity the table hangs at its height with no support under it, and the huge
            // mass means that the stack and stray balls barely push it.
            rb->setMass(100000.0f);
            rb->setUseGravity(false);
            engine::GameObject* point = scene.CreateObject("Point", table);
            // Half the table's height of 0.4, which puts the level on the top face: the centre at
            // 0.8 plus 0.2 gives 1.0.
            point->transform().setLocalPosition({0, 0.2f, 0});
            scene.Instantiate("ObstacleLevel/SmallLevel/" + std::to_string(levels[i]), point);
        }
        // About 100 balls: a tray of resting ones and a column in the air.
        Box("Tray", {0, 0.25f, 4.5f}, {3, 0.5f, 2.4f}, {0.95f, 0.9f, 0.75f, 1});
        // Balls fill layers of 9 across by 7 deep, 63 to a layer, so 100 balls make one full layer
        // and 37 of a second. For i = 70, x is -1.2 + 0.3 * 7 = 0.9, y is 0.8 + 0.4 = 1.2 and z is
        // back at 3.6.
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* b =
                ObjectPoolManager::GetInstance()->GetPooledObject(SceneEffectMgr::kBulletPool);
            // A null from the pool ends the filling early, so the scene may hold fewer than 100
            // balls.
            if (!b) break;
            b->transform().setPosition({-1.2f + 0.3f * static_cast<float>(i % 9),
                                        0.8f + 0.4f * static_cast<float>(i / 63),
                                        3.6f + 0.3f * static_cast<float>((i / 9) % 7)});
        }
        engine::GameObject* burst = scene.CreateObject("Burst");
        burst->transform().setPosition({0, 2.5f, 9});
        auto* ps = burst->AddComponent<engine::ParticleSystem>();
        ps->burstCount = 60;
        // Duration and lifetime far exceed the 5 s of game time in a run (1 s of warm-up plus 200
        // ticks of 0.02 s), so the 60 particles do not expire while frames are timed.
        ps->duration = 100.0f;
        ps->lifetime = 100.0f;
        ps->startSpeed = 1.5f;
        ps->gravityModifier = 0.0f;
        ps->color = {1.0f, 0.8f, 0.2f, 1};
        ps->Play();

        engine::GameObject* canvasGo = scene.CreateObject("Canvas");
        canvasGo->AddComponent<engine::Canvas>();
        canvasGo->AddComponent<engine::RectTransform>();
        auto* bar = Ui("TopBar", canvasGo, {0.5f, 1}, {0, -60}, {680, 90});
        bar->AddComponent<engine::Image>()->color = {1, 1, 1, 0.85f};
        auto* coin = Ui("Coin", bar, {0, 0.5f}, {50, 0}, {70, 70})->AddComponent<engine::Image>();
        coin->sprite = "UI/jinbi";
        auto* money =
            Ui("Money", bar, {0.5f, 0.5f}, {10, 0}, {70, 70})->AddComponent<engine::Image>();
        money->sprite = "UI/lvbi";
        Label(bar, "12.5K", 40, {0, 0.5f}, {190, 0}, {0.35f, 0.25f, 0.1f, 1});
        Label(bar, "$0.57", 40, {0.5f, 0.5f}, {150, 0}, {0.1f, 0.45f, 0.2f, 1});
        auto* exp =
            Ui("Exp", canvasGo, {0.5f, 1}, {0, -140}, {500, 28})->AddComponent<engine::Image>();
        exp->color = {1.0f, 0.6f, 0.2f, 1};
        exp->type = engine::Image::Type::Filled;
        exp->setFillAmount(0.6f);
        auto* ring =
            Ui("Ring", canvasGo, {0, 0}, {120, 160}, {140, 140})->AddComponent<engine::Image>();
        ring->color = {0.3f, 0.7f, 1.0f, 1};
        ring->type = engine::Image::Type::Filled;
        ring->fillMethod = engine::Image::FillMethod::Radial360;
        ring->fillOrigin = 2;
        ring->setFillAmount(0.7f);
        auto* button = Ui("Button", canvasGo, {0.5f, 0}, {0, 160}, {360, 120});
        button->AddComponent<engine::Image>()->sprite = "UI/Button";
        auto* caption =
            Ui("Caption", button, {0.5f, 0.5f}, {0, 4}, {340, 100})->AddComponent<engine::Text>();
        // The text goes beyond ASCII, so drawing it takes more than the basic Latin glyphs.
        caption->text = "Bullets ∞ ：！";
        caption->fontSize = 44;
    }
};

// Returns null when no window can be opened, after logging the reason; the caller must check
// before making any GL call.
std::unique_ptr<engine::Window> OpenWindow() {
    std::string error;
    auto window = engine::Window::Open("render bench", kW, kH, false, error);
    if (!window) spdlog::error("render bench needs a display: {}", error);
    return window;
}

void BM_RenderFrame(benchmark::State& state) {
    // Declared first so that it is destroyed last: the backend and World still need its GL context
    // while they are torn down.
    auto window = OpenWindow();
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    auto backend = std::make_unique<engine::GlBackend>(engine::FindAssetsDir() / "Resources");
    std::string error;
    // The short circuit keeps SetOffscreen from running after a failed Init. Both happen here
    // because the backend is moved into World afterwards. Returning right after SkipWithError
    // keeps the timing loop from being entered.
    if (!backend->Init(error) || !backend->SetOffscreen(kW, kH)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        World w(std::move(backend));
        // One second of game time passes before the loop starts the clock, so building the scene,
        // the first contacts of stacks and balls and the first frames stay out of the result.
        w.scene.RunFor(1.0f, 0.02f);
        for (auto _ : state) {
            w.scene.Tick(0.02f);
            // GL calls may return before the drawing is done. Waiting here charges each iteration
            // with its own rendering; without it the time would mostly show how fast commands are
            // queued.
            glFinish();
        }
        // These figures describe a single frame, the last one drawn, and are not averages over the
        // loop. They are read inside this block because the renderer goes away with World.
        const engine::RenderStats& s = w.renderer->lastStats();
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["triangles"] = s.triangles;
        state.counters["mesh_instances"] = s.meshInstances;
        state.counters["particles"] = s.particles;
        state.counters["ui_quads"] = s.uiQuads;
        // Reading the pixels back and writing the file come after the loop, so they do not add to
        // the measured time. An unset variable gives null and skips both.
        if (const char* png = std::getenv("TUMBLE_BENCH_PNG"))
            engine::WritePng(png, kW, kH, w.gl->ReadPixels(kW, kH));
    }
}
// A fixed count makes each run simulate the same 4 s of game time, 200 ticks of 0.02 s, however
// fast the machine is. Raising it far enough would outlast the particles' 100 s lifetime and
// change what is drawn.
BENCHMARK(BM_RenderFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
