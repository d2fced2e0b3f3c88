#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Image.h"

namespace engine {

/// The visible part of an image as triangles in its unit square (0..1 both ways, origin
/// lower-left; the same numbers serve as texture coordinates). A simple image is the whole
/// square; a filled one keeps `fillAmount` of it: horizontally from the left (origin 0) or
/// the right (1); radially as a clock hand sweeping from the bottom (0), right (1), top (2)
/// or left (3), clockwise or not. Three points per triangle; empty when nothing shows.
std::vector<glm::vec2> FillTriangles(const Image& image);

}  // namespace engine
