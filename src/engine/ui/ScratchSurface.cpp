/*
 * Turns pointer events into strokes on the mask. Each event gives a screen segment, which is
 * mapped through the element's inverse transform into mask cells and erased there; listeners hear
 * about it only if some cell was newly erased. The last pointer position links one drag event to
 * the next, so a stroke has no gaps between frames.
 */
#include "engine/ui/ScratchSurface.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int kDefaultMaskCells = 128;
}

ScratchSurface::ScratchSurface() : mask_(kDefaultMaskCells, kDefaultMaskCells) {}

// The copy keeps the scratched state in a mask with its own id, while the last pointer position
// starts afresh.
ScratchSurface::ScratchSurface(const ScratchSurface& other)
    : ComponentT(other),
      brushRadius(other.brushRadius),
      mask_(other.mask_),
      scratching_(other.scratching_) {}

void ScratchSurface::Deserialize(const nlohmann::json& j) {
    brushRadius = fields::Float(j, "brushRadius", brushRadius);
    // The current size is the fallback, so a template without maskSize keeps the resolution; the
    // cover still becomes whole, because SetMaskSize clears it.
    const glm::vec2 size = fields::Vec2(
        j, "maskSize", {static_cast<float>(mask_.width()), static_cast<float>(mask_.height())});
    SetMaskSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void ScratchSurface::Reset() {
    // Must be read first, since the reset zeroes the count.
    const bool wasScratched = mask_.erasedCount() > 0;
    mask_.Reset();
    if (wasScratched) Report();
}

void ScratchSurface::SetMaskSize(int width, int height) {
    const bool wasScratched = mask_.erasedCount() > 0;
    mask_.Resize(width, height);
    if (wasScratched) Report();
}

void ScratchSurface::AddProgressListener(ProgressListener fn) {
    if (fn) listeners_.push_back(std::move(fn));
}

void ScratchSurface::Report() {
    // Taken once, so every listener in this round gets the same value even if one of them changes
    // the mask.
    const float fraction = mask_.erasedFraction();
    // By index: a listener may add another meanwhile.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i](fraction);
}

bool ScratchSurface::ToMask(glm::vec2 screen, glm::vec2& cell, glm::vec2& radiusCells) const {
    const GameObject* go = gameObject();
    const RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    const Canvas* canvas = go ? Canvas::RootCanvasOf(go) : nullptr;
    if (!rt || !canvas) return false;
    const float scale = canvas->scaleFactor();
    const glm::mat3 toCanvas = rt->localToCanvas();
    if (scale <= 0.0f || std::abs(glm::determinant(toCanvas)) < 1e-12f) return false;
    const Rect r = rt->rect();
    const glm::vec2 size = r.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const glm::vec2 local = glm::vec2(glm::inverse(toCanvas) * glm::vec3(screen / scale, 1.0f));
    const glm::vec2 cells{static_cast<float>(mask_.width()), static_cast<float>(mask_.height())};
    // For a 200 x 100 element centred on its pivot and a 128 x 128 mask, local (0, 0) gives cell
    // (64, 64). A brush of 36 becomes (23.04, 46.08) cells, an ellipse in the grid that is round
    // on the element.
    cell = (local - r.min) / size * cells;
    radiusCells = brushRadius / size * cells;
    return true;
}

void ScratchSurface::ScratchScreenSegment(glm::vec2 from, glm::vec2 to) {
    if (!scratching_) return;
    glm::vec2 a, b, radius;
    // Both calls write the same radius, as it does not depend on the point.
    if (!ToMask(from, a, radius) || !ToMask(to, b, radius)) return;
    if (mask_.EraseSegment(a, b, radius) > 0) Report();
}

void ScratchSurface::OnPointerDown(const PointerEventData& e) {
    lastScreen_ = e.position;
    // A zero-length segment: a tap erases one brush print.
    ScratchScreenSegment(e.position, e.position);
}

void ScratchSurface::OnBeginDrag(const PointerEventData& e) {
    // The drag starts some pixels from the press: erase the way there too.
    ScratchScreenSegment(e.pressPosition, e.position);
    lastScreen_ = e.position;
}

void ScratchSurface::OnDrag(const PointerEventData& e) {
    ScratchScreenSegment(lastScreen_, e.position);
    // Updated even while scratching is off, so switching it on mid-drag does not erase a line from
    // an old position.
    lastScreen_ = e.position;
}

}  // namespace engine
