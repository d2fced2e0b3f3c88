#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTextures.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// The OpenGL ES 3.0 backend: instanced meshes with one directional and a sky/ground ambient
/// light, camera-facing particles, and the UI from one quad buffer. Draws into the current
/// window, or into an offscreen target of a fixed size (screenshots). Needs a current
/// context for its whole life.
class GlBackend : public RenderBackend {
  public:
    /// `resourcesRoot` is where pictures are found by name.
    explicit GlBackend(std::filesystem::path resourcesRoot);
    ~GlBackend() override;

    /// Compiles the shaders; false with `error` set if the driver refuses them.
    bool Init(std::string& error);
    /// Draws into an offscreen target of w x h pixels from now on (0 x 0: the window again).
    bool SetOffscreen(int w, int h);
    void Draw(const DrawList& list, const GlyphAtlas& atlas, RenderStats& stats) override;
    /// The last frame drawn, RGBA rows top to bottom (as a picture file has them).
    std::vector<std::uint8_t> ReadPixels(int w, int h) const;

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        int triangles = 0;
    };
    GpuMesh& MeshFor(const MeshKey& key);
    void DrawMeshes(const DrawList& list, bool transparent, RenderStats& stats);
    void DrawParticles(const DrawList& list, RenderStats& stats);
    void DrawUi(const DrawList& list, const GlyphAtlas& atlas, RenderStats& stats);
    void UploadAtlas(const GlyphAtlas& atlas);
    /// The texture of a scratch mask: made and filled whole the first time the mask is seen
    /// (or when its size changed), else updated in its changed box only.
    GLuint MaskTexture(const UiMask& mask);
    /// Drops the textures of masks not drawn in this frame (a mask seen again is filled whole).
    void DropUnusedMasks();

    struct GpuMask {
        GLuint texture = 0;
        int width = 0, height = 0;
        bool used = false;
    };
    std::map<std::uint64_t, GpuMask> masks_;

    GlTextures textures_;
    GlProgram meshProgram_, particleProgram_, uiProgram_;
    std::map<MeshKey, GpuMesh> meshes_;
    GLuint instanceVbo_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLuint atlasTexture_ = 0;
    std::uint64_t atlasVersion_ = 0;
    GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    int offscreenW_ = 0, offscreenH_ = 0;
    std::vector<MeshInstance> staging_;
    std::vector<std::uint8_t> atlasStaging_;
};

}  // namespace engine
