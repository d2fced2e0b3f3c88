#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the Y axis
constexpr int kRings = 12;     // pole to pole on spheres

std::uint16_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

void Quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void Box(MeshData& m) {
    // Each face: normal, and the two in-face axes u (left to right) and v (bottom to top)
    // with u x v = normal, so the quads wind counter-clockwise from outside.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        const glm::vec3 c = n * 0.5f;
        const auto a = Add(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
        const auto b = Add(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
        const auto cc = Add(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
        const auto d = Add(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
        Quad(m, a, b, cc, d);
    }
}

// A surface of revolution around Y from a profile of (radius, y, normal radial, normal y)
// rows; rows share vertices so the shading is smooth along the profile.
struct ProfilePoint {
    float r, y, nr, ny, v;
};

void Revolve(MeshData& m, const std::vector<ProfilePoint>& rows) {
    const auto base = static_cast<std::uint16_t>(m.vertices.size());
    for (const ProfilePoint& p : rows) {
        for (int s = 0; s <= kSegments; ++s) {
            const float u = static_cast<float>(s) / kSegments;
            const float a = u * 2.0f * kPi;
            const float cx = std::cos(a), sz = -std::sin(a);
            Add(m, {p.r * cx, p.y, p.r * sz}, glm::normalize(glm::vec3(p.nr * cx, p.ny, p.nr * sz)),
                {u, p.v});
        }
    }
    const int stride = kSegments + 1;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const auto i0 = static_cast<std::uint16_t>(base + r * stride + s);
            const auto i1 = static_cast<std::uint16_t>(i0 + 1);
            const auto j0 = static_cast<std::uint16_t>(i0 + stride);
            const auto j1 = static_cast<std::uint16_t>(j0 + 1);
            // Rows go bottom to top; angles run counter-clockwise seen from above.
            Quad(m, i0, i1, j1, j0);
        }
    }
}

void Disc(MeshData& m, float y, bool up) {
    const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
    const auto centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
    const auto first = static_cast<std::uint16_t>(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        const float a = static_cast<float>(s) / kSegments * 2.0f * kPi;
        const float x = 0.5f * std::cos(a), z = -0.5f * std::sin(a);
        // The picture reads upright from the side the disc faces.
        const glm::vec2 uv = up ? glm::vec2(0.5f + x, 0.5f - z) : glm::vec2(0.5f + x, 0.5f + z);
        Add(m, {x, y, z}, n, uv);
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto a = static_cast<std::uint16_t>(first + s);
        const auto b = static_cast<std::uint16_t>(a + 1);
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, b});
        else
            m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

void Sphere(MeshData& m) {
    std::vector<ProfilePoint> rows;
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        const float phi = -0.5f * kPi + t * kPi;
        rows.push_back(
            {0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), t});
    }
    Revolve(m, rows);
}

void Cylinder(MeshData& m) {
    Revolve(m, {{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}});
    Disc(m, 0.5f, true);
    Disc(m, -0.5f, false);
}

void Capsule(MeshData& m, float height) {
    const float half = std::max(0.0f, height * 0.5f - 0.5f);  // half the straight part
    std::vector<ProfilePoint> rows;
    const int capRings = kRings / 2;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole to equator
        const float phi = -0.5f * kPi + static_cast<float>(r) / capRings * 0.5f * kPi;
        rows.push_back(
            {0.5f * std::cos(phi), -half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), 0});
    }
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator to pole
        const float phi = static_cast<float>(r) / capRings * 0.5f * kPi;
        rows.push_back(
            {0.5f * std::cos(phi), half + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi), 0});
    }
    const float total = 2.0f * half + 1.0f;
    for (ProfilePoint& p : rows) p.v = (p.y + total * 0.5f) / total;
    Revolve(m, rows);
}

void Plane(MeshData& m) {
    for (int side = 0; side < 2; ++side) {
        const float ny = side == 0 ? 1.0f : -1.0f;
        const glm::vec3 n(0, ny, 0);
        const auto a = Add(m, {-0.5f, 0, 0.5f}, n, {0, 0});
        const auto b = Add(m, {0.5f, 0, 0.5f}, n, {1, 0});
        const auto c = Add(m, {0.5f, 0, -0.5f}, n, {1, 1});
        const auto d = Add(m, {-0.5f, 0, -0.5f}, n, {0, 1});
        if (side == 0)
            Quad(m, a, b, c, d);
        else
            Quad(m, a, d, c, b);
    }
}

}  // namespace

MeshKey MeshKeyFor(MeshShape shape, const glm::vec3& size) {
    if (shape != MeshShape::Capsule) return {shape, 0};
    const float d = std::max(1e-4f, std::max(std::abs(size.x), std::abs(size.z)));
    const float ratio = std::clamp(std::abs(size.y) / d, 1.0f, 20.0f);
    return {shape, static_cast<int>(std::lround(ratio * 20.0f)) * 5};  // steps of 0.05
}

glm::vec3 MeshScaleFor(const MeshKey& key, const glm::vec3& size) {
    if (key.shape == MeshShape::Capsule) {
        const float h = static_cast<float>(key.variant) / 100.0f;
        return {size.x, size.y / std::max(h, 1e-4f), size.z};
    }
    if (key.shape == MeshShape::Plane) return {size.x, 1.0f, size.z};
    return size;
}

MeshData BuildMesh(const MeshKey& key) {
    MeshData m;
    switch (key.shape) {
        case MeshShape::Box:
            Box(m);
            break;
        case MeshShape::Sphere:
            Sphere(m);
            break;
        case MeshShape::Cylinder:
            Cylinder(m);
            break;
        case MeshShape::Capsule:
            Capsule(m, std::max(1.0f, static_cast<float>(key.variant) / 100.0f));
            break;
        case MeshShape::Plane:
            Plane(m);
            break;
    }
    // The shapes above are laid out right-handed; the scene is seen left-handed (see
    // Camera::ViewMatrix), so mirror u for pictures to read the right way round.
    for (MeshVertex& v : m.vertices) v.uv.x = 1.0f - v.uv.x;
    return m;
}

}  // namespace engine
