#include "engine/render/Renderer.h"

#include "engine/render/SceneCollector.h"
#include "engine/render/Screen.h"
#include "engine/render/UiCollector.h"
#include "engine/scene/Scene.h"

namespace engine {

Renderer::Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend,
                   const std::filesystem::path& fontFile)
    : scene_(scene), backend_(std::move(backend)) {
    if (!fontFile.empty()) atlas_.LoadFont(fontFile);
}

void Renderer::EndFrame() {
    list_.Clear();
    list_.width = Screen::width();
    list_.height = Screen::height();
    list_.lighting = lighting_;
    SceneCollector::Collect(scene_, list_);
    UiCollector(list_, atlas_).Collect(scene_);
    if (backend_) backend_->Draw(list_, atlas_, stats_);
}

std::filesystem::path Renderer::DefaultFontFile(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    const std::filesystem::path own = assetsDir / "Fonts" / "DejaVuSans.ttf";
    if (!assetsDir.empty() && std::filesystem::exists(own, ec)) return own;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace engine
