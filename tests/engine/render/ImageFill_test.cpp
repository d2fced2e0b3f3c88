/*
 * Checks the triangles that show a partly filled image in a unit square. Each case sets up an
 * Image, has FillTriangles cut it, and compares the total area and the bounding box with values
 * worked out by hand. Area alone would not tell which side was filled, so the bounds settle that.
 */
#include "engine/render/ImageFill.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

float Area(const std::vector<glm::vec2>& t) {
    float a = 0.0f;
    // Three points make a triangle, and half the absolute cross product is its area whatever its
    // winding. Overlapping triangles would be counted twice.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

struct Bounds {
    // Starts inside out so that the first point replaces both corners.
    glm::vec2 lo{1e9f}, hi{-1e9f};
};
Bounds BoundsOf(const std::vector<glm::vec2>& t) {
    Bounds b;
    for (const glm::vec2& p : t) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 lo, hi;  // bounds of what shows
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, TheVisiblePartCoversTheFilledShareOnTheOriginsSide) {
    const FillCase& c = GetParam();
    Image img;
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.setFillAmount(c.amount);
    const auto tris = FillTriangles(img);
    EXPECT_NEAR(Area(tris), c.area, 1e-4f);
    // An empty fill has no points, and its bounds would still be the inside-out start values.
    if (c.area > 0.0f) {
        const Bounds b = BoundsOf(tris);
        EXPECT_NEAR(b.lo.x, c.lo.x, 1e-4f);
        EXPECT_NEAR(b.lo.y, c.lo.y, 1e-4f);
        EXPECT_NEAR(b.hi.x, c.hi.x, 1e-4f);
        EXPECT_NEAR(b.hi.y, c.hi.y, 1e-4f);
    }
}

using M = Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(
        FillCase{M::Horizontal, 0, true, 0.3f, 0.3f, {0, 0}, {0.3f, 1}},
        FillCase{M::Horizontal, 1, true, 0.3f, 0.3f, {0.7f, 0}, {1, 1}},
        FillCase{M::Horizontal, 0, true, 0.0f, 0.0f, {}, {}},
        FillCase{M::Horizontal, 0, true, 1.0f, 1.0f, {0, 0}, {1, 1}},
        // From the top, clockwise: a quarter is the upper-right quadrant, a half the right.
        FillCase{M::Radial360, 2, true, 0.25f, 0.25f, {0.5f, 0.5f}, {1, 1}},
        FillCase{M::Radial360, 2, true, 0.5f, 0.5f, {0.5f, 0}, {1, 1}},
        FillCase{M::Radial360, 2, false, 0.25f, 0.25f, {0, 0.5f}, {0.5f, 1}},
        FillCase{M::Radial360, 0, true, 0.5f, 0.5f, {0, 0}, {0.5f, 1}},
        FillCase{M::Radial360, 1, true, 0.25f, 0.25f, {0.5f, 0}, {1, 0.5f}},
        // An eighth from the top clockwise reaches the corner: a triangle of area 1/8.
        FillCase{M::Radial360, 2, true, 0.125f, 0.125f, {0.5f, 0.5f}, {1, 1}},
        // Nearly full: the sliver left out is a thin triangle at the left edge (0.125 tan 0.36
        // deg).
        FillCase{M::Radial360,
                 3,
                 true,
                 0.999f,
                 1.0f - 0.125f * std::tan(0.002f * 3.14159265f),
                 {0, 0},
                 {1, 1}}));

TEST(ImageFill, ASimpleImageShowsWhateverItsFillAmountSays) {
    Image img;
    img.setFillAmount(0.2f);
    EXPECT_NEAR(Area(FillTriangles(img)), 1.0f, 1e-6f);
}

}  // namespace
