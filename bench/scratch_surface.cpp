// One pointer move across the scratch card's cover: the erase along the moved segment and the
// fraction report, through the pointer handler as the event system calls it. Also counts heap
// allocations per move (the goal is none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"

namespace {

/// A drag back and forth across a card-sized cover (600 x 600 canvas units, the default mask
/// and brush), 20 pixels a move, diagonally so rows and columns both change; the cover is made
/// whole again (untimed) once scratched off, so the erase keeps finding fresh cells.
void BM_ScratchDragMove(benchmark::State& state) {
    engine::Screen::SetSize(720, 1280);
    engine::Scene scene;
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* cover = scene.CreateObject("Cover", canvas);
    cover->AddComponent<engine::RectTransform>()->sizeDelta = {600, 600};
    cover->AddComponent<engine::Image>();
    auto* surface = cover->AddComponent<engine::ScratchSurface>();
    float last = 0.0f;
    surface->AddProgressListener([&last](float f) { last = f; });

    engine::PointerEventData e;
    e.position = e.pressPosition = {60.0f, 340.0f};
    surface->OnPointerDown(e);
    glm::vec2 step{20.0f, 7.0f};
    long long moves = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        glm::vec2 next = e.position + step;
        if (next.x < 60.0f || next.x > 660.0f) step.x = -step.x;
        if (next.y < 340.0f || next.y > 940.0f) step.y = -step.y;
        e.position += step;
        surface->OnDrag(e);
        ++moves;
        if (surface->erasedFraction() > 0.9f) {
            state.PauseTiming();
            surface->Reset();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(last);
    state.counters["allocs_per_move"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(moves);
}
BENCHMARK(BM_ScratchDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
