/*
 * Checks the generated meshes and the keys that let objects share them. The shape cases build a
 * mesh from its key and test its normals, extents and winding. The key test follows the path from
 * an object's size to a shared mesh and the scale that restores the size.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

class MeshShapeTest : public ::testing::TestWithParam<MeshKey> {};

TEST_P(MeshShapeTest, FacesPointOutwardWithUnitNormalsAndTheMeshFitsItsUnitBox) {
    const MeshData m = BuildMesh(GetParam());
    ASSERT_GT(m.triangleCount(), 0);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A capsule's variant is its height in hundredths of its width, so 175 means 1.75. A plane is
    // flat and the other shapes are one unit high.
    const float height = GetParam().shape == MeshShape::Capsule
                             ? static_cast<float>(GetParam().variant) / 100.0f
                         : GetParam().shape == MeshShape::Plane ? 0.0f
                                                                : 1.0f;
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, height, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-4f);
    int outward = 0, degenerate = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no usable normal, so it is counted apart and its winding is
        // not tested.
        if (glm::length(n) < 1e-7f) {
            ++degenerate;  // the poles of round shapes
            continue;
        }
        // Winding agrees with the vertex normals (counter-clockwise seen from outside).
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f);
        // The shapes are centred on the origin and convex, so a face points outward when its
        // normal agrees with the direction from the origin to its middle.
        outward += glm::dot(n, (a.position + b.position + c.position) / 3.0f) >= 0.0f ? 1 : 0;
    }
    if (GetParam().shape != MeshShape::Plane) {
        // No triangle may face inward. The plane has no inside, so it is left out.
        EXPECT_EQ(outward + degenerate, m.triangleCount());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(MeshKey{MeshShape::Box, 0}, MeshKey{MeshShape::Sphere, 0},
                      MeshKey{MeshShape::Cylinder, 0}, MeshKey{MeshShape::Capsule, 200},
                      MeshKey{MeshShape::Capsule, 175}, MeshKey{MeshShape::Plane, 0}));

TEST(MeshKey, ACapsuleKeepsRoundCapsByChoosingTheMeshOfItsProportions) {
    const glm::vec3 size{0.8f, 1.4f, 0.8f};
    const MeshKey key = MeshKeyFor(MeshShape::Capsule, size);
    // 1.4 / 0.8 = 1.75, kept as 175.
    EXPECT_EQ(key.variant, 175);
    // The mesh is already 1.75 high, so an even scale of 0.8 brings it to 1.4.
    const glm::vec3 s = MeshScaleFor(key, size);
    EXPECT_NEAR(s.x, s.y, 1e-5f);  // scaled evenly: the caps stay half spheres
    EXPECT_NEAR(s.y * 1.75f, 1.4f, 1e-5f);
    // Other shapes share one mesh whatever their size.
    EXPECT_EQ(MeshKeyFor(MeshShape::Box, {1, 5, 2}), MeshKeyFor(MeshShape::Box, {3, 1, 1}));
    EXPECT_EQ(MeshScaleFor(MeshKeyFor(MeshShape::Box, {1, 5, 2}), {1, 5, 2}), glm::vec3(1, 5, 2));
}

}  // namespace
