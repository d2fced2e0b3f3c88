/*
 * Turns a rectangle and a corner radius into one loop of outline points with matching outward
 * directions, along which a caller can offset the outline.
 */
#include "engine/render/UiShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RoundedRectPath(const Rect& r, float radius, int segments, std::vector<glm::vec2>& points,
                     std::vector<glm::vec2>& normals) {
    points.clear();
    normals.clear();
    // Half the shorter side is the limit: a 100 by 20 rectangle asked for radius 30 gets 10, and
    // its corner centres then meet in pairs.
    radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
    segments = std::max(segments, 1);
    // Corner centres counter-clockwise from the top right, each with its arc's start angle.
    const glm::vec2 centres[4] = {{r.max.x - radius, r.max.y - radius},
                                  {r.min.x + radius, r.max.y - radius},
                                  {r.min.x + radius, r.min.y + radius},
                                  {r.max.x - radius, r.min.y + radius}};
    constexpr float kQuarter = 1.5707963f;
    for (int c = 0; c < 4; ++c) {
        const float start = kQuarter * static_cast<float>(c);
        if (radius <= 0.0f) {
            const float mid = start + kQuarter * 0.5f;
            points.push_back(centres[c]);
            // At the top right corner mid is 45 degrees, and 0.7071 times 1.4142 gives (1, 1).
            normals.push_back(glm::vec2(std::cos(mid), std::sin(mid)) * 1.4142136f);
            continue;
        }
        // Both arc ends are included, so a straight side runs from one corner's last point to the
        // next one's first.
        for (int i = 0; i <= segments; ++i) {
            const float t = start + kQuarter * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec2 n(std::cos(t), std::sin(t));
            points.push_back(centres[c] + n * radius);
            normals.push_back(n);
        }
    }
}

}  // namespace engine
