/*
 * Keeps a short history of an object's positions on a private clock and derives the ribbon's width
 * and opacity from a point's age. Each late update first advances the clock, then drops expired
 * points, then perhaps records a new one, so the list stays ordered from oldest to newest.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Deserialize(const nlohmann::json& j) {
    time = std::max(0.0f, fields::Float(j, "time", time));
    startWidth = std::max(0.0f, fields::Float(j, "startWidth", startWidth));
    endWidth = std::max(0.0f, fields::Float(j, "endWidth", endWidth));
    color = fields::Color(j, "color", color);
    minVertexDistance = std::max(0.0f, fields::Float(j, "minVertexDistance", minVertexDistance));
    emitting = fields::Bool(j, "emitting", emitting);
}

void TrailRenderer::LateUpdate() {
    Advance(Time::deltaTime(), transform().position());
}

void TrailRenderer::Advance(float dt, const glm::vec3& position) {
    // A negative dt counts as zero: the clock must not run backwards, or the birth times would
    // lose the order that the prefix erase relies on.
    clock_ += std::max(0.0f, dt);
    // Points are oldest first, so the dead ones are a prefix.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(),
                     [this](const TrailPoint& p) { return clock_ - p.born < time; });
    points_.erase(points_.begin(), firstAlive);
    // Expiry has already run, so a trail that stops emitting still shrinks to nothing.
    if (!emitting || time <= 0.0f) return;
    if (!points_.empty() && glm::distance(points_.back().position, position) < minVertexDistance)
        return;
    if (points_.capacity() < static_cast<std::size_t>(kMaxPoints)) points_.reserve(kMaxPoints);
    // At 48 points the oldest makes room for the new one, so the reserved storage suffices.
    if (points_.size() >= static_cast<std::size_t>(kMaxPoints)) points_.erase(points_.begin());
    points_.push_back({position, clock_});
}

float TrailRenderer::WidthAt(float age) const {
    // With time 0.3 and age 0.15, t is 0.5, so widths 0.25 and 0 give 0.125. A time of zero counts
    // as fully aged, which avoids the division.
    const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return startWidth + (endWidth - startWidth) * t;
}

glm::vec4 TrailRenderer::ColorAt(float age) const {
    const float t = time > 0.0f ? std::clamp(age / time, 0.0f, 1.0f) : 1.0f;
    return {color.r, color.g, color.b, color.a * (1.0f - t)};
}

}  // namespace engine
