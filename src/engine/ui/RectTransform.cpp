/*
 * Places UI elements by walking up the parent chain and composing one 2D affine matrix per level,
 * from an element's own space to canvas units. Nothing is cached: every query rebuilds the frames
 * from the current fields, so a changed anchor, offset or Transform shows in the next call, at a
 * cost that grows with the depth of the hierarchy. Pixels come in only through the root canvas's
 * scale factor.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// A node's rectangle in its own space and its mapping to canvas units.
struct Frame {
    Rect rect;
    glm::mat3 toCanvas{1.0f};
};

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so m[2] is the translation.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 RotateScale(float degrees, glm::vec2 s) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float n = std::sin(r);
    glm::mat3 m(1.0f);
    // The columns are the images of the x and y axes: scale applies first, then rotation. With 90
    // degrees and s = (2, 1), the point (1, 0) goes to (0, 2).
    m[0] = glm::vec3(c * s.x, n * s.x, 0.0f);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0.0f);
    return m;
}

// The rectangle is centred on its origin and shifted by half its size, so an 800 x 600 canvas
// spans -400..400 by -300..300 locally and its lower-left corner maps to (0, 0).
Frame CanvasFrame(glm::vec2 size) {
    return {{-size * 0.5f, size * 0.5f}, Translate(size * 0.5f)};
}

float ScaleOf(const GameObject* go) {
    const Canvas* c = Canvas::RootCanvasOf(go);
    return c ? c->scaleFactor() : 1.0f;
}

// Recurses upwards until it meets the root canvas or runs out of parents, where the screen size
// stands in. A nested canvas that is not the root is laid out like an ordinary element.
Frame FrameOf(const GameObject* go) {
    if (!go)
        return CanvasFrame(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (const Canvas* c = go->GetComponent<Canvas>(); c && Canvas::RootCanvasOf(go) == c)
        return CanvasFrame(c->size());
    const RectTransform* rt = go->GetComponent<RectTransform>();
    const Frame parent = FrameOf(go->parent());
    if (!rt) return parent;  // a plain object passes its parent's rectangle through
    const glm::vec2 psize = parent.rect.size();
    // Along one axis, with a parent spanning -100..100, anchors 0.25 and 0.75 give -50..50. A
    // sizeDelta of 20 makes the size 120, and pivot 0.5 with anchoredPosition 10 puts the pivot at
    // 10.
    const glm::vec2 amin = parent.rect.min + rt->anchorMin * psize;
    const glm::vec2 amax = parent.rect.min + rt->anchorMax * psize;
    const glm::vec2 size = (amax - amin) + rt->sizeDelta;
    const glm::vec2 pivotAt = amin + (amax - amin) * rt->pivot + rt->anchoredPosition;
    const Transform& tr = go->transform();
    const glm::vec3 s = tr.localScale();
    Frame f;
    f.rect = {-size * rt->pivot, size * (glm::vec2(1.0f) - rt->pivot)};
    // Read right to left: scale and rotate about the pivot, move the pivot to its place in the
    // parent, then apply the parent's mapping. Another order would swing the element around the
    // parent's origin.
    f.toCanvas =
        parent.toCanvas * Translate(pivotAt) * RotateScale(tr.localEulerAngles().z, {s.x, s.y});
    return f;
}

}  // namespace

void RectTransform::Deserialize(const nlohmann::json& j) {
    anchorMin = fields::Vec2(j, "anchorMin", anchorMin);
    anchorMax = fields::Vec2(j, "anchorMax", anchorMax);
    pivot = fields::Vec2(j, "pivot", pivot);
    anchoredPosition = fields::Vec2(j, "anchoredPosition", anchoredPosition);
    sizeDelta = fields::Vec2(j, "sizeDelta", sizeDelta);
    // Read last, so stretch overrides anchors and offsets given in the same template; the pivot is
    // kept.
    if (fields::Bool(j, "stretch", false)) SetStretch();
}

void RectTransform::SetStretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

Rect RectTransform::rect() const {
    return FrameOf(gameObject()).rect;
}

glm::mat3 RectTransform::localToCanvas() const {
    return FrameOf(gameObject()).toCanvas;
}

Rect RectTransform::canvasRect() const {
    const Frame f = FrameOf(gameObject());
    const glm::vec2 corners[4] = {
        f.rect.min, {f.rect.max.x, f.rect.min.y}, f.rect.max, {f.rect.min.x, f.rect.max.y}};
    // Starts inside out so that the first corner sets both bounds. All four corners are needed
    // because rotation can make any of them the extreme one.
    Rect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = glm::vec2(f.toCanvas * glm::vec3(c, 1.0f));
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

Rect RectTransform::screenRect() const {
    const float scale = ScaleOf(gameObject());
    const Rect r = canvasRect();
    return {r.min * scale, r.max * scale};
}

glm::vec2 RectTransform::canvasPivot() const {
    return glm::vec2(FrameOf(gameObject()).toCanvas * glm::vec3(0.0f, 0.0f, 1.0f));
}

void RectTransform::SetCanvasPivot(glm::vec2 canvasPoint) {
    // The pivot's canvas point is an affine function of anchoredPosition; measure it.
    const glm::vec2 start = anchoredPosition;
    const glm::vec2 p0 = canvasPivot();
    // Probes one unit along each axis by writing the field that canvasPivot() reads. Under a
    // parent scaled by 2, px is (2, 0), so a 10-unit canvas move changes anchoredPosition by 5.
    anchoredPosition = start + glm::vec2(1.0f, 0.0f);
    const glm::vec2 px = canvasPivot() - p0;
    anchoredPosition = start + glm::vec2(0.0f, 1.0f);
    const glm::vec2 py = canvasPivot() - p0;
    anchoredPosition = start;
    const glm::mat2 m(px, py);
    // The field is already restored here. The root canvas's own object also ends up here, since
    // its frame ignores anchoredPosition and both probes measure zero.
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    anchoredPosition = start + glm::inverse(m) * (canvasPoint - p0);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const Frame f = FrameOf(gameObject());
    const float det = glm::determinant(f.toCanvas);
    if (std::abs(det) < 1e-12f) return false;  // scaled to nothing
    const glm::vec2 canvasPoint = screenPoint / ScaleOf(gameObject());
    // Testing in local space keeps the check exact for rotated elements, where the bounding box
    // would accept points outside.
    const glm::vec2 local = glm::vec2(glm::inverse(f.toCanvas) * glm::vec3(canvasPoint, 1.0f));
    return f.rect.Contains(local);
}

}  // namespace engine
