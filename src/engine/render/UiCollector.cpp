/*
 * Walks the active UI hierarchy and writes it out as coloured, textured triangles in pixel
 * coordinates, grouped into batches. Canvases are sorted first, then each tree is visited parent
 * before child, with opacity and the sink of a pressed button passed downwards. Before an object's
 * graphics are drawn, its transform is stored in members that the drawing helpers read, so those
 * helpers only work from within that visit. All geometry ends in one append-only vertex list whose
 * order is the painting order.
 */
#include "engine/render/UiCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/ImageFill.h"
#include "engine/render/UiShapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct RootCanvas {
    GameObject* go;
    int order;
};

// Collects the topmost enabled canvas on every branch. An inactive object hides its whole subtree,
// while an object whose canvas is disabled is still searched for canvases further down.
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
    // The sort has to be stable: canvases with equal sorting orders keep their hierarchy order, so
    // overlapping ones do not swap.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) { return a.order < b.order; });
    const EventSystem* events = scene.GetSystem<EventSystem>();
    GameObject* pressed = events ? events->pressedGameObject() : nullptr;
    for (const RootCanvas& rc : canvases) {
        const float scale = rc.go->GetComponent<Canvas>()->scaleFactor();
        DrawTree(rc.go, 1.0f, scale, pressed, 0.0f);
    }
}

void UiCollector::DrawTree(GameObject* go, float alpha, float scale, GameObject* pressed,
                           float sink) {
    if (!go->activeSelf()) return;
    // Group opacity multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
    // Once the product reaches zero the whole subtree is skipped.
    if (const CanvasGroup* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    float childSink = sink;
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        bool prepared = false;
        bool held = false;
        // Only the pressed object itself is tinted, and only while its button is interactable. Its
        // children do not get the tint; they just move with it through childSink.
        if (pressed == go) {
            const Button* b = go->GetComponent<Button>();
            held = b && b->IsInteractable();
        }
        for (const auto& c : go->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            glm::vec4 color = graphic->color;
            // The graphic's own alpha affects this graphic alone; children receive the alpha
            // parameter without it.
            color.a *= alpha;
            if (color.a <= 0.0f) continue;
            // The transform is built at the first visible graphic and shared by the object's other
            // graphics. It must be finished before the recursion, because children overwrite the
            // same members.
            if (!prepared) {
                glm::mat3 s(1.0f);
                s[0][0] = s[1][1] = scale;
                glm::mat3 down(1.0f);
                down[2][1] = -sink;
                // Applied from right to left: local to canvas units, then down by the inherited
                // sink, then up to pixels. The sink is thus in canvas units and grows with the
                // canvas scale.
                toPixels_ = s * down * rt->localToCanvas();
                // The length of the first column is the number of pixels per local unit along x,
                // whatever the rotation. The floor keeps it above zero because RoundedRect divides
                // by it.
                pixelsPerUnit_ = std::max(glm::length(glm::vec2(toPixels_[0])), 1e-3f);
                prepared = true;
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                if (held) color = glm::vec4(glm::vec3(color) * kPressedTint, color.a);
                if (image->IsShape()) {
                    const float s = held ? image->shadeOffset * kPressedSink : 0.0f;
                    DrawShape(*image, color, s);
                    // Children follow the face of a pressed shape. The shape's own sink is added
                    // to what it inherited, so nested sinks accumulate.
                    childSink = sink + s;
                } else {
                    DrawImage(*image, color);
                }
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                DrawText(*text, color, scale);
            }
        }
    }
    for (const auto& child : go->children())
        DrawTree(child.get(), alpha, scale, pressed, childSink);
}

// Draws the triangles that FillTriangles leaves of the image. Their points are fractions of the
// rect, which serve both as positions and as texture coordinates.
void UiCollector::DrawImage(const Image& image, glm::vec4 color) {
    const Rect r = image.gameObject()->GetComponent<RectTransform>()->rect();
    const std::vector<glm::vec2> tris = FillTriangles(image);
    // A scratch-off cover draws through its erase mask; the cells changed since it was last
    // drawn go with it, so the backend updates only those.
    mask_ = UiMask{};
    if (auto* surface = image.gameObject()->GetComponent<ScratchSurface>();
        surface && surface->enabled()) {
        ScratchMask& m = surface->mask();
        const ScratchMask::Dirty d = m.TakeDirty();
        // Every batch opened from here on carries this mask, until it is reset after the last
        // triangle.
        mask_ = UiMask{m.id(), m.width(), m.height(), m.data(), d.x0, d.y0, d.x1, d.y1};
    }
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        UiVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 u = tris[i + static_cast<std::size_t>(k)];
            // With r.min at (-50, -20) and a size of (100, 40), the fraction (0.5, 1) lands at (0,
            // 20). An image without a sprite samples the atlas's white spot instead, so that only
            // its colour shows.
            const glm::vec2 local = r.min + u * r.size();
            v[k] = {Apply(toPixels_, local), image.sprite.empty() ? atlas_.whiteUv() : u, color};
        }
        Triangle(image.sprite, v[0], v[1], v[2]);
    }
    // Without this reset, shapes and text drawn later would be cut by the same mask.
    mask_ = UiMask{};
}

// Layers rounded rectangles from back to front: shade, outline, face and gloss. Each layer's alpha
// is multiplied by the face's, so the whole shape fades as one.
void UiCollector::DrawShape(const Image& image, glm::vec4 color, float sink) {
    Rect r = image.gameObject()->GetComponent<RectTransform>()->rect();
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Horizontal) {
        // A fill of 0.25 on a width of 200 leaves 50 units. Origin 1 keeps the right edge fixed,
        // other values the left.
        const float w = r.width() * image.fillAmount();
        if (w <= 0.0f) return;
        if (image.fillOrigin == 1)
            r.min.x = r.max.x - w;
        else
            r.max.x = r.min.x + w;
    }
    // The limit uses the width after filling, so a nearly empty bar keeps a valid outline: 20 wide
    // and 40 high allows a radius of at most 10.
    const float radius = std::min(image.cornerRadius, std::min(r.width(), r.height()) * 0.5f);
    const float alpha = color.a;
    if (image.shadeOffset > 0.0f && image.shadeColor.a > 0.0f) {
        // The shade stays where it is while the shape sinks onto it.
        const glm::vec2 down(0.0f, image.shadeOffset);
        glm::vec4 c = image.shadeColor;
        c.a *= alpha;
        RoundedRect({r.min - down, r.max - down}, radius, c);
    }
    // y points up, so subtracting moves the face down. This comes after the shade is drawn, which
    // is why the shade stays put.
    r.min.y -= sink;
    r.max.y -= sink;
    const float ow = std::min(image.outlineWidth, std::min(r.width(), r.height()) * 0.5f);
    if (ow > 0.0f && image.outlineColor.a > 0.0f) {
        glm::vec4 c = image.outlineColor;
        c.a *= alpha;
        // The outline is a full rectangle that the smaller face then covers, leaving a rim of
        // width ow.
        RoundedRect(r, radius, c);
        r.min += glm::vec2(ow);
        r.max -= glm::vec2(ow);
    }
    // Reducing the radius by the rim keeps both curves concentric: radius 12 with an outline of 4
    // gives 8.
    const float inner = std::max(radius - ow, 0.0f);
    RoundedRect(r, inner, color);
    if (image.gloss > 0.0f) {
        const float inset = std::max(r.height() * 0.08f, 2.0f);
        // The highlight runs from the middle of the face to just below its top. A height of 100
        // gives an inset of 8 and a band of 42; at a height of 4 the inset of 2 uses up the band
        // and nothing is drawn.
        Rect band{{r.min.x + inset, r.center().y}, {r.max.x - inset, r.max.y - inset}};
        if (band.height() > 0.0f && band.width() > 0.0f)
            RoundedRect(band, std::max(inner - inset, 0.0f),
                        glm::vec4(1.0f, 1.0f, 1.0f, image.gloss * alpha));
    }
}

// Draws a solid fan around the centre, which works because the outline is convex, then a fringe
// that fades to zero alpha outside it. The fringe smooths the edges without multisampling.
void UiCollector::RoundedRect(const Rect& r, float radius, glm::vec4 color) {
    if (r.width() <= 0.0f || r.height() <= 0.0f || color.a <= 0.0f) return;
    // At two pixels per unit this is 0.5 units, so the fringe stays one pixel wide at that scale.
    const float feather = 1.0f / pixelsPerUnit_;  // one pixel, in canvas units
    radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
    // One segment for every three pixels of radius: 20 pixels give 6, and from 36 pixels on the
    // limit of 12 holds. A radius below three pixels still gets one.
    const int segments = std::clamp(static_cast<int>(radius * pixelsPerUnit_ / 3.0f), 1, 12);
    RoundedRectPath(r, radius, segments, path_, normals_);
    const glm::vec2 white = atlas_.whiteUv();
    const UiVertex centre{Apply(toPixels_, r.center()), white, color};
    glm::vec4 clear = color;
    clear.a = 0.0f;
    const std::size_t n = path_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo joins the last path point to the first and closes the outline.
        const std::size_t j = (i + 1) % n;
        const UiVertex a{Apply(toPixels_, path_[i]), white, color};
        const UiVertex b{Apply(toPixels_, path_[j]), white, color};
        Triangle("", centre, a, b);
        const UiVertex ao{Apply(toPixels_, path_[i] + normals_[i] * feather), white, clear};
        const UiVertex bo{Apply(toPixels_, path_[j] + normals_[j] * feather), white, clear};
        Quad("", a, ao, bo, b);
    }
}

// Lays the text out once into glyph quads in canvas units, then emits those quads several times
// with different offsets and colours for the shadow, the outline and the letters.
void UiCollector::DrawText(const Text& text, glm::vec4 color, float scale) {
    if (text.text.empty() || text.fontSize <= 0 || !atlas_.hasFont()) return;
    const Rect r = text.gameObject()->GetComponent<RectTransform>()->rect();
    const float fontSize = static_cast<float>(text.fontSize);
    // The glyph size is picked from the size on screen, so a larger canvas scale can use larger
    // glyphs. Metrics come back in baked pixels and must be multiplied by k: font size 40 with a
    // bake of 80 gives 0.5.
    const int bake = GlyphAtlas::BakeSizeFor(fontSize * scale);
    const float k = fontSize / static_cast<float>(bake);  // canvas units per baked pixel
    const float ascent = atlas_.ascent(bake) * k;
    const float lineHeight =
        (atlas_.ascent(bake) - atlas_.descent(bake) + atlas_.lineGap(bake)) * k;
    const float textHeight = (atlas_.ascent(bake) - atlas_.descent(bake)) * k;

    // Starting with one line means text without a break still has a line to fill. Carriage returns
    // are dropped, so CRLF counts as a single break, and a trailing newline adds an empty line
    // that takes up height.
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
    // The last line counts without its line gap: three lines with a line height of 24 and a text
    // height of 20 make 68.
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + textHeight;
    const int a = static_cast<int>(text.alignment);
    // The alignment value counts row by row through a 3 x 3 grid: 4 is column 1, row 1, the
    // centre, and 8 is the lower right.
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    float top = r.max.y;
    if (row == 1) top = r.center().y + blockHeight * 0.5f;
    if (row == 2) top = r.min.y + blockHeight;

    glyphs_.clear();
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        const float w = widthOf(line);
        float x = r.min.x;
        if (column == 1) x = r.center().x - w * 0.5f;
        if (column == 2) x = r.max.x - w;
        // Glyphs hang on the baseline, so the first one lies an ascent below the top and each
        // later line one line height further down.
        const float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph* g = atlas_.Get(line[i], bake);
            if (!g) continue;
            // A glyph without an area, such as a space, adds no quad but still moves the pen.
            if (g->size.x > 0.0f && g->size.y > 0.0f) {
                const glm::vec2 p0 = glm::vec2(x, baseline) + g->offset * k;
                glyphs_.push_back({p0, p0 + g->size * k, g->uvMin, g->uvMax});
            }
            x += g->advance * k;
            if (i + 1 < line.size()) x += atlas_.kerning(line[i], line[i + 1], bake) * k;
        }
    }
    // Shadow, then outline, then the letters, each pass over the whole line so that no
    // outline covers a neighbouring letter.
    auto emit = [&](glm::vec2 offset, glm::vec4 c) {
        for (const GlyphQuad& q : glyphs_) {
            const glm::vec2 p0 = q.p0 + offset, p1 = q.p1 + offset;
            const UiVertex v0{Apply(toPixels_, p0), q.uv0, c};
            const UiVertex v1{Apply(toPixels_, {p1.x, p0.y}), {q.uv1.x, q.uv0.y}, c};
            const UiVertex v2{Apply(toPixels_, p1), q.uv1, c};
            const UiVertex v3{Apply(toPixels_, {p0.x, p1.y}), {q.uv0.x, q.uv1.y}, c};
            Quad("", v0, v1, v2, v3);
        }
    };
    const float alpha = color.a;
    if (text.shadowColor.a > 0.0f && text.shadowOffset != glm::vec2(0.0f)) {
        glm::vec4 c = text.shadowColor;
        c.a *= alpha;
        const glm::vec2 o = text.shadowOffset;
        emit(o, c);
        // Three copies, right, left and below, widen the shadow to match the outlined letters.
        if (text.outlineWidth > 0.0f) {  // the shadow of the outline, too
            const float w = text.outlineWidth;
            emit(o + glm::vec2(w, 0.0f), c);
            emit(o + glm::vec2(-w, 0.0f), c);
            emit(o + glm::vec2(0.0f, -w), c);
        }
    }
    if (text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f) {
        glm::vec4 c = text.outlineColor;
        c.a *= alpha;
        // Copies of the letters around a circle of the outline's width: 8 for thin outlines,
        // 16 once it is wide enough on screen for the gaps between 8 to show.
        const float w = text.outlineWidth;
        // The test is in pixels: a width of 2 at two pixels per unit is 4, giving 16 copies, while
        // 1.5 is 3 and gives 8. With 16 copies, four shadow passes and the letters, each glyph
        // costs 21 quads, or 126 vertices.
        const int copies = w * pixelsPerUnit_ > 3.5f ? 16 : 8;
        for (int i = 0; i < copies; ++i) {
            const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies);
            emit(glm::vec2(std::cos(t), std::sin(t)) * w, c);
        }
    }
    emit(glm::vec2(0.0f), color);
}

void UiCollector::Triangle(const std::string& texture, const UiVertex& a, const UiVertex& b,
                           const UiVertex& c) {
    // Only the last batch may be extended. Joining an earlier one with the same texture would
    // change the painting order, so sprite, text, same sprite makes three batches. The mask id is
    // compared as well, because two covers can share a texture yet need different masks.
    if (out_.uiBatches.empty() || out_.uiBatches.back().texture != texture ||
        out_.uiBatches.back().mask.id != mask_.id) {
        UiBatch batch;
        batch.texture = texture;
        batch.mask = mask_;
        // This must be read before the vertices are inserted, so that it is the index of the
        // batch's first one.
        batch.firstVertex = static_cast<int>(out_.uiVertices.size());
        out_.uiBatches.push_back(std::move(batch));
    }
    out_.uiVertices.insert(out_.uiVertices.end(), {a, b, c});
    out_.uiBatches.back().vertexCount += 3;
}

void UiCollector::Quad(const std::string& texture, const UiVertex& a, const UiVertex& b,
                       const UiVertex& c, const UiVertex& d) {
    // The corners have to run around the quad, since it is split along the diagonal from a to c.
    Triangle(texture, a, b, c);
    Triangle(texture, a, c, d);
}

}  // namespace engine
