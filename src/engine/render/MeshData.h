#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

/// One vertex of a procedural mesh: position and normal in the mesh's unit space, texture
/// coordinates 0..1.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

/// A triangle mesh: outward normals, front faces counter-clockwise in a right-handed frame
/// (clockwise as the mirrored scene view shows them).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// Which shared mesh draws a MeshRenderer. Capsules come in variants by their height over
/// diameter (hundredths), so their caps stay round whatever the size; other shapes have one.
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    int variant = 0;
    bool operator==(const MeshKey& o) const { return shape == o.shape && variant == o.variant; }
    bool operator<(const MeshKey& o) const {
        return shape != o.shape ? shape < o.shape : variant < o.variant;
    }
};

/// The mesh key for a renderer's shape and size.
MeshKey MeshKeyFor(MeshShape shape, const glm::vec3& size);

/// Scale from the unit mesh of `key` to a renderer of `size` (local units).
glm::vec3 MeshScaleFor(const MeshKey& key, const glm::vec3& size);

/// Builds the unit mesh of a key: box edge 1, sphere diameter 1, cylinder diameter 1 and
/// height 1 along Y, capsule diameter 1 and height variant/100, plane 1 x 1 in XZ facing up
/// (both faces). All centred on the origin.
MeshData BuildMesh(const MeshKey& key);

}  // namespace engine
