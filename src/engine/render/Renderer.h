#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

/// Draws the scene at the end of every frame: the 3D scene from the main camera, its
/// particles, then the UI canvases, through a backend (OpenGL ES, or a counting one in
/// tests). The target is the Screen's size. Headless runs simply have no Renderer.
class Renderer : public SceneSystem {
  public:
    /// Takes the backend; `fontFile` is the UI's TrueType font (a missing one logs and the
    /// UI draws without text). The fallback font is looked for in the same assets folder.
    Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend,
             const std::filesystem::path& fontFile);

    /// Builds the frame's draw list and hands it to the backend (unless drawing is off).
    void EndFrame() override;
    /// Whether frames are drawn (default on). A screenshot run draws only the frame it
    /// writes: the game runs the same, and software rendering of the others costs minutes.
    void setDrawing(bool on) { drawing_ = on; }

    /// The light of the 3D scene (one directional light and ambient).
    Lighting& lighting() { return lighting_; }
    RenderBackend& backend() { return *backend_; }
    GlyphAtlas& atlas() { return atlas_; }
    /// What the last frame drew, and what it cost.
    const DrawList& lastFrame() const { return list_; }
    const RenderStats& lastStats() const { return stats_; }

    /// File names of the UI's fonts in the build's assets/Fonts: the rounded display face, and
    /// the face that supplies the glyphs it lacks.
    static constexpr const char* kFontName = "Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFontName = "DejaVuSans-Bold.ttf";
    /// The UI font of the build (assets/Fonts/Comfortaa-Bold.ttf), else the system's.
    static std::filesystem::path DefaultFontFile(const std::filesystem::path& assetsDir);
    /// The fallback font of the build (assets/Fonts/DejaVuSans-Bold.ttf), else the system's.
    static std::filesystem::path DefaultFallbackFontFile(const std::filesystem::path& assetsDir);

  private:
    Scene& scene_;
    std::unique_ptr<RenderBackend> backend_;
    GlyphAtlas atlas_;
    Lighting lighting_;
    DrawList list_;
    RenderStats stats_;
    bool drawing_ = true;
};

}  // namespace engine
