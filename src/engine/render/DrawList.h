#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

/// One object drawn with a shared mesh: its model matrix (unit mesh to world) and colour.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

/// Every instance of one mesh with one texture (empty: none), one blend mode and one light
/// mode: one draw.
struct MeshBatch {
    MeshKey mesh;
    std::string texture;
    bool transparent = false;
    bool unlit = false;
    std::vector<MeshInstance> instances;
};

/// A vertex of a camera-facing particle quad, world space.
struct ParticleVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// A vertex of the UI: pixels (origin bottom-left), texture coordinates, colour.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// A scratch-off cover's erase mask as one UI batch uses it: one byte per cell (0 covered,
/// 255 erased), row 0 at the bottom, and the box of cells changed since the mask was drawn
/// last. The cells belong to the scene and are valid while the frame is drawn.
struct UiMask {
    std::uint64_t id = 0;  ///< 0: no mask
    int width = 0, height = 0;
    const std::uint8_t* cells = nullptr;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< changed box, half-open; empty when x1 <= x0
};

/// A run of UI triangles that share one texture: empty names the glyph atlas (which also
/// holds the white texel plain quads use), anything else a picture by resource name. With a
/// mask, the picture is drawn only where the mask is not erased (texture coordinates 0 ... 1
/// over the mask).
struct UiBatch {
    std::string texture;
    int firstVertex = 0;
    int vertexCount = 0;
    UiMask mask;
};

/// The one directional light and the ambient light of the 3D scene.
struct Lighting {
    /// Unit vector towards the light, world: above, behind the camera, a little to the right.
    glm::vec3 toLight = glm::normalize(glm::vec3(0.3f, 0.65f, -0.7f));
    glm::vec3 lightColor{0.5f, 0.49f, 0.47f};
    glm::vec3 skyAmbient{0.6f, 0.61f, 0.65f};      ///< ambient from above
    glm::vec3 groundAmbient{0.45f, 0.44f, 0.44f};  ///< ambient from below
};

/// Everything one frame draws, in order: clear, opaque then transparent mesh batches,
/// particles, then the UI. Built from the scene by the collectors; a backend draws it.
struct DrawList {
    int width = 720;  ///< target size, pixels
    int height = 1280;
    glm::vec4 clearColor{0.85f, 0.93f, 1.0f, 1.0f};
    bool hasCamera = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    Lighting lighting;
    std::vector<MeshBatch> meshBatches;     ///< drawn opaque ones first, then transparent ones
    std::vector<ParticleVertex> particles;  ///< triangles, 6 vertices per particle
    std::vector<UiVertex> uiVertices;       ///< triangles
    std::vector<UiBatch> uiBatches;

    /// Empties the lists for the next frame. Mesh batches stay, emptied, so their storage is
    /// reused; backends skip empty batches.
    void Clear() {
        hasCamera = false;
        for (MeshBatch& b : meshBatches) b.instances.clear();
        particles.clear();
        uiVertices.clear();
        uiBatches.clear();
    }
};

/// What one frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;  ///< UI triangles / 2
};

}  // namespace engine
