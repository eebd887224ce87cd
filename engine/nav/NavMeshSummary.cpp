#include "engine/nav/NavMeshSummary.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FloatBits.h"
#include "engine/core/StateHash.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCommon.h"

namespace isles {

namespace {

// Walks and moves measured: from points spread evenly over the drawn triangles.
constexpr std::size_t kProbes = 32;

void MixExact(StateHash& hash, float value) {
    hash.Mix(static_cast<long long>(BitsOf(value)));
}

void MixExact(StateHash& hash, const Vec3& v) {
    MixExact(hash, v.x);
    MixExact(hash, v.y);
    MixExact(hash, v.z);
}

void MixExact(StateHash& hash, const NavPoint& point) {
    MixExact(hash, point.position);
    hash.Mix(static_cast<long long>(point.polygon));
}

// The middle of a drawn triangle, on the ground.
Vec3 Centre(const std::array<Vec3, 3>& triangle) {
    return (triangle[0] + triangle[1] + triangle[2]) * (1.0f / 3.0f) - Vec3{0.0f, kNavDrawLift, 0.0f};
}

}  // namespace

nlohmann::json NavMeshSummary(const NavMesh& mesh) {
    const std::vector<std::array<Vec3, 3>>& triangles = mesh.Triangles();
    StateHash shape;
    for (const std::array<Vec3, 3>& triangle : triangles) {
        for (const Vec3& corner : triangle) {
            MixExact(shape, corner);
        }
    }
    // Each probe walks from one triangle to one about half the list away, which on a level is
    // usually another part of the island or another island.
    StateHash walks;
    const std::size_t count = triangles.size();
    const std::size_t probes = std::min(count, kProbes);
    for (std::size_t k = 0; k < probes; ++k) {
        const std::size_t from = k * count / probes;
        const Vec3 destination = Centre(triangles[(from + count / 2 + k) % count]);
        const std::optional<NavPoint> start = mesh.Nearest(Centre(triangles[from]), mesh.SearchExtents());
        if (!start) {
            walks.Mix(std::string_view("off the mesh"));
            continue;
        }
        MixExact(walks, *start);
        const NavPath path = mesh.FindPath(*start, destination);
        walks.Mix(static_cast<long long>(path.complete));
        walks.Mix(static_cast<long long>(path.corners.size()));
        for (const Vec3& corner : path.corners) {
            MixExact(walks, corner);
        }
        MixExact(walks, mesh.MoveAlongSurface(*start, destination));
    }
    return {{"polygons", mesh.PolygonCount()},
            {"vertices", mesh.VertexCount()},
            {"triangles", count},
            {"shape", shape.Hex()},
            {"walks", walks.Hex()}};
}

}  // namespace isles
