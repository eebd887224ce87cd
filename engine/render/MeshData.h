#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

// Triangle geometry with per-vertex normals and colours. Triangles face outwards where
// cross(b - a, c - a) points.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    // Smallest box around every vertex (zero box for an empty mesh).
    void Bounds(Vec3& min, Vec3& max) const;
};

}  // namespace isles
