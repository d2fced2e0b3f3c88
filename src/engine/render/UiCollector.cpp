#include "engine/render/UiCollector.h"

#include <algorithm>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/ImageFill.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct RootCanvas {
    GameObject* go;
    int order;
};

void FindRootCanvases(GameObject* go, std::vector<RootCanvas>& out) {
    if (!go->activeSelf()) return;
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back({go, c->sortingOrder});
        return;  // nested canvases draw with their root
    }
    for (const auto& child : go->children()) FindRootCanvases(child.get(), out);
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace

void UiCollector::Collect(Scene& scene) {
    std::vector<RootCanvas> canvases;
    for (const auto& root : scene.roots()) FindRootCanvases(root.get(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) { return a.order < b.order; });
    const EventSystem* events = scene.GetSystem<EventSystem>();
    GameObject* pressed = events ? events->pressedGameObject() : nullptr;
    for (const RootCanvas& rc : canvases) {
        const float scale = rc.go->GetComponent<Canvas>()->scaleFactor();
        DrawTree(rc.go, 1.0f, scale, pressed);
    }
}

void UiCollector::DrawTree(GameObject* go, float alpha, float scale, GameObject* pressed) {
    if (!go->activeSelf()) return;
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        bool prepared = false;
        for (const auto& c : go->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            glm::vec4 color = graphic->color;
            color.a *= alpha;
            if (color.a <= 0.0f) continue;
            if (!prepared) {
                glm::mat3 s(1.0f);
                s[0][0] = s[1][1] = scale;
                toPixels_ = s * rt->localToCanvas();
                prepared = true;
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                if (pressed == go) {
                    const Button* b = go->GetComponent<Button>();
                    if (b && b->IsInteractable())
                        color = glm::vec4(glm::vec3(color) * kPressedTint, color.a);
                }
                DrawImage(*image, color);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                DrawText(*text, color, scale);
            }
        }
    }
    for (const auto& child : go->children()) DrawTree(child.get(), alpha, scale, pressed);
}

void UiCollector::DrawImage(const Image& image, glm::vec4 color) {
    const Rect r = image.gameObject()->GetComponent<RectTransform>()->rect();
    const std::vector<glm::vec2> tris = FillTriangles(image);
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        UiVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 u = tris[i + static_cast<std::size_t>(k)];
            const glm::vec2 local = r.min + u * r.size();
            v[k] = {Apply(toPixels_, local), image.sprite.empty() ? atlas_.whiteUv() : u, color};
        }
        Triangle(image.sprite, v[0], v[1], v[2]);
    }
}

void UiCollector::DrawText(const Text& text, glm::vec4 color, float scale) {
    if (text.text.empty() || text.fontSize <= 0 || !atlas_.hasFont()) return;
    const Rect r = text.gameObject()->GetComponent<RectTransform>()->rect();
    const float fontSize = static_cast<float>(text.fontSize);
    const int bake = GlyphAtlas::BakeSizeFor(fontSize * scale);
    const float k = fontSize / static_cast<float>(bake);  // canvas units per baked pixel
    const float ascent = atlas_.ascent(bake) * k;
    const float lineHeight =
        (atlas_.ascent(bake) - atlas_.descent(bake) + atlas_.lineGap(bake)) * k;
    const float textHeight = (atlas_.ascent(bake) - atlas_.descent(bake)) * k;

    std::vector<std::u32string> lines(1);
    for (char32_t cp : DecodeUtf8(text.text)) {
        if (cp == U'\n')
            lines.emplace_back();
        else if (cp != U'\r')
            lines.back().push_back(cp);
    }
    auto widthOf = [&](const std::u32string& line) {
        float w = 0.0f;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (const Glyph* g = atlas_.Get(line[i], bake)) w += g->advance * k;
            if (i + 1 < line.size()) w += atlas_.kerning(line[i], line[i + 1], bake) * k;
        }
        return w;
    };
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + textHeight;
    const int a = static_cast<int>(text.alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    float top = r.max.y;
    if (row == 1) top = r.center().y + blockHeight * 0.5f;
    if (row == 2) top = r.min.y + blockHeight;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float w = widthOf(line);
        float x = r.min.x;
        if (column == 1) x = r.center().x - w * 0.5f;
        if (column == 2) x = r.max.x - w;
        const float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph* g = atlas_.Get(line[i], bake);
            if (!g) continue;
            if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const glm::vec2 p0 = glm::vec2(x, baseline) + g->offset * k;
                const glm::vec2 p1 = p0 + g->size * k;
                const UiVertex v0{Apply(toPixels_, p0), g->uvMin, color};
                const UiVertex v1{Apply(toPixels_, {p1.x, p0.y}), {g->uvMax.x, g->uvMin.y}, color};
                const UiVertex v2{Apply(toPixels_, p1), g->uvMax, color};
                const UiVertex v3{Apply(toPixels_, {p0.x, p1.y}), {g->uvMin.x, g->uvMax.y}, color};
                Quad("", v0, v1, v2, v3);
            }
            x += g->advance * k;
            if (i + 1 < line.size()) x += atlas_.kerning(line[i], line[i + 1], bake) * k;
        }
    }
}

void UiCollector::Triangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                           const UiVertex& c) {
    if (out_.uiBatches.empty() || out_.uiBatches.back().texture != texture) {
        UiBatch batch;
        batch.texture = texture;
        batch.firstVertex = static_cast<int>(out_.uiVertices.size());
        out_.uiBatches.push_back(std::move(batch));
    }
    out_.uiVertices.insert(out_.uiVertices.end(), {a, b, c});
    out_.uiBatches.back().vertexCount += 3;
}

void UiCollector::Quad(const std::string& texture, const UiVertex& a, const UiVertex& b,
                       const UiVertex& c, const UiVertex& d) {
    Triangle(texture, a, b, c);
    Triangle(texture, a, c, d);
}

}  // namespace engine
