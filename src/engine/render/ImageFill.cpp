#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

void Rect(std::vector<glm::vec2>& out, float x0, float x1) {
    out.insert(out.end(), {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 0}, {x1, 1}, {x0, 1}});
}

// Where a ray from the centre at `angle` (radians) leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + 0.5f * d / m;
}

}  // namespace

std::vector<glm::vec2> FillTriangles(const Image& image) {
    std::vector<glm::vec2> out;
    const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return out;
    if (image.type == Image::Type::Simple || fill >= 1.0f) {
        Rect(out, 0.0f, 1.0f);
        return out;
    }
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 1)
            Rect(out, 1.0f - fill, 1.0f);
        else
            Rect(out, 0.0f, fill);
        return out;
    }
    static constexpr float kStart[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 2.0f * kPi;
    // Break the sweep at the square's corners (odd multiples of 45 degrees) so every piece
    // is a triangle with its outer edge on one side of the square.
    std::vector<float> cuts{0.0f};
    for (int k = -9; k <= 9; ++k) {
        const float corner = (static_cast<float>(k) + 0.5f) * 0.5f * kPi;
        const float t = (corner - start) * dir;
        if (t > 1e-5f && t < sweep - 1e-5f) cuts.push_back(t);
    }
    cuts.push_back(sweep);
    std::sort(cuts.begin(), cuts.end());
    const glm::vec2 centre(0.5f);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const glm::vec2 a = EdgePoint(start + dir * cuts[i]);
        const glm::vec2 b = EdgePoint(start + dir * cuts[i + 1]);
        out.insert(out.end(), {centre, a, b});
    }
    return out;
}

}  // namespace engine
