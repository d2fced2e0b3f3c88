#pragma once

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderBackend.h"

namespace rendertest {

/// A backend that draws nothing and counts what a real one would issue: one draw per
/// non-empty mesh batch, one for all particles, one per UI batch.
class CountingBackend : public engine::RenderBackend {
  public:
    void Draw(const engine::DrawList& list, const engine::GlyphAtlas&,
              engine::RenderStats& stats) override {
        stats = engine::RenderStats{};
        for (const engine::MeshBatch& b : list.meshBatches) {
            if (b.instances.empty()) continue;
            ++stats.drawCalls;
            stats.meshInstances += static_cast<int>(b.instances.size());
        }
        if (!list.particles.empty()) ++stats.drawCalls;
        stats.particles = static_cast<int>(list.particles.size() / 6);
        stats.drawCalls += static_cast<int>(list.uiBatches.size());
        stats.uiQuads = static_cast<int>(list.uiVertices.size() / 6);
        ++frames;
    }
    int frames = 0;
};

}  // namespace rendertest
