#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

/// The outline of a rounded rectangle, counter-clockwise from the right end of its top edge:
/// `segments` + 1 points on each corner's quarter circle of `radius` (one point per corner
/// for a radius of 0), with each point's outward direction in `normals` (unit length on the
/// arcs; at a sharp corner the diagonal, long enough to move both edges by one unit).
/// Replaces the contents of both vectors.
void RoundedRectPath(const Rect& r, float radius, int segments, std::vector<glm::vec2>& points,
                     std::vector<glm::vec2>& normals);

}  // namespace engine
