/*
 * Scrolls by moving the content's pivot on the canvas. Both the view and the content are compared
 * as bounding rectangles in canvas units, so anchors, pivots and parent scale need no special
 * handling here. A drag records its starting points, sets the content from them on each move and
 * then corrects the result against the view; the normalized setters move the content without that
 * correction.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::Deserialize(const nlohmann::json& j) {
    horizontal = fields::Bool(j, "horizontal", horizontal);
    vertical = fields::Bool(j, "vertical", vertical);
    contentPath = fields::String(j, "content", contentPath);
}

RectTransform* ScrollRect::content() const {
    // A clone still holds the original's content; look it up again below this object.
    RectTransform* rt = content_.get();
    // The cached element is used only while it is below this object, which also applies to one
    // given to setContent; otherwise the path lookup replaces it.
    if (rt && rt->gameObject()->IsChildOf(gameObject())) return rt;
    GameObject* go = gameObject() ? gameObject()->Find(contentPath) : nullptr;
    rt = go ? go->GetComponent<RectTransform>() : nullptr;
    content_ = rt;
    return rt;
}

Rect ScrollRect::viewRect() const {
    const RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->canvasRect() : Rect{};
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* c = content();
    if (!c) return 0.0f;
    const Rect view = viewRect();
    const Rect r = c->canvasRect();
    const float span = r.size()[axis] - view.size()[axis];
    // Content no larger than the view has no scroll range, so the answer is just 0 or 1, and the
    // division is avoided.
    if (span <= 0.0f) return view.min[axis] > r.min[axis] ? 1.0f : 0.0f;
    // With a view of 0..100 and content of -50..250, the span is 200 and the position is 50 / 200
    // = 0.25.
    return (view.min[axis] - r.min[axis]) / span;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content();
    if (!c) return;
    const Rect view = viewRect();
    const Rect r = c->canvasRect();
    const float span = r.size()[axis] - view.size()[axis];
    // The inverse of NormalizedPosition: 0.25 with a span of 200 puts the content's lower edge 50
    // below the view's. The value is not clamped, so values outside 0..1 move the content past the
    // view's edge.
    const float wantedMin = view.min[axis] - value * span;
    glm::vec2 pivot = c->canvasPivot();
    // Moving the pivot shifts the rectangle by the same amount, so the edge's error can be added
    // to it directly.
    pivot[axis] += wantedMin - r.min[axis];
    c->SetCanvasPivot(pivot);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
void ScrollRect::setHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(0, value);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::setVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(1, value);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content();
    if (!c) return;
    dragging_ = true;
    contentStart_ = c->canvasPivot();
    pointerStart_ = e.pressPosition;  // follow the finger from where it went down
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content();
    if (!dragging_ || !c) return;
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Pointer positions are pixels and the content moves in canvas units: 30 pixels at scale 2
    // move it by 15.
    const glm::vec2 moved = (e.position - pointerStart_) / scale;
    // Starts from the current pivot so that a disabled axis stays put. Enabled axes are set from
    // the drag's start, not accumulated, so after overshooting a limit the content waits until the
    // finger comes back to it.
    glm::vec2 target = c->canvasPivot();
    if (horizontal) target.x = contentStart_.x + moved.x;
    if (vertical) target.y = contentStart_.y + moved.y;
    c->SetCanvasPivot(target);
    KeepContentInView();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::KeepContentInView() {
    RectTransform* c = content();
    if (!c) return;
    const Rect view = viewRect();
    const Rect r = c->canvasRect();
    glm::vec2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        if (r.size()[axis] < view.size()[axis]) {
            // Too small to scroll: left-aligned across, top-aligned down.
            shift[axis] = axis == 0 ? view.min.x - r.min.x : view.max.y - r.max.y;
        } else if (r.min[axis] > view.min[axis]) {
            // A gap at the left or bottom: content 20..220 in a view 0..100 shifts by -20. As the
            // content is at least as large as the view, closing a gap on one side cannot open one
            // on the other.
            shift[axis] = view.min[axis] - r.min[axis];
        } else if (r.max[axis] < view.max[axis]) {
            shift[axis] = view.max[axis] - r.max[axis];
        }
    }
    if (shift != glm::vec2(0.0f)) c->SetCanvasPivot(c->canvasPivot() + shift);
}

}  // namespace engine
