#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class GlyphAtlas;

/// Draws a frame's DrawList somewhere: the OpenGL ES 3 backend on a window or an offscreen
/// target, or a counting backend in tests.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// Draws `list` (the atlas serves the UI's text and plain quads) and reports the cost.
    virtual void Draw(const DrawList& list, const GlyphAtlas& atlas, RenderStats& stats) = 0;
};

}  // namespace engine
