/*
 * Turns the scene into a draw list once per drawn frame and passes it to the backend. The list
 * takes the 3D content first and the UI after it, and stays readable until the next drawn frame
 * replaces it. Fonts are loaded once, at construction, for the UI pass.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SceneCollector.h"
#include "engine/render/Screen.h"
#include "engine/render/UiCollector.h"
#include "engine/scene/Scene.h"

namespace engine {

Renderer::Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend,
                   const std::filesystem::path& fontFile)
    : scene_(scene), backend_(std::move(backend)) {
    if (fontFile.empty()) return;
    atlas_.LoadFont(fontFile);
    // Going up twice from assets/Fonts/X.ttf gives assets, the folder that the lookup expects.
    atlas_.LoadFallbackFont(DefaultFallbackFontFile(fontFile.parent_path().parent_path()));
}

void Renderer::EndFrame() {
    if (!drawing_) return;
    list_.Clear();
    // The size goes in before collecting, because the camera's aspect ratio is computed from it.
    list_.width = Screen::width();
    list_.height = Screen::height();
    list_.lighting = lighting_;
    SceneCollector::Collect(scene_, list_);
    UiCollector(list_, atlas_).Collect(scene_);
    if (backend_) backend_->Draw(list_, atlas_, stats_);
}

namespace {
std::filesystem::path OwnOrSystem(const std::filesystem::path& assetsDir, const char* name,
                                  const char* system) {
    std::error_code ec;
    const std::filesystem::path own = assetsDir / "Fonts" / name;
    // The error_code overload makes a file system error count as not found instead of throwing.
    if (!assetsDir.empty() && std::filesystem::exists(own, ec)) return own;
    return system;
}
}  // namespace

std::filesystem::path Renderer::DefaultFontFile(const std::filesystem::path& assetsDir) {
    return OwnOrSystem(assetsDir, kFontName,
                       "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
}

std::filesystem::path Renderer::DefaultFallbackFontFile(const std::filesystem::path& assetsDir) {
    return OwnOrSystem(assetsDir, kFallbackFontName,
                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

}  // namespace engine
