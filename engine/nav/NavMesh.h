#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace isles {

struct NavGeometry;

// A point on a navigation mesh and the polygon it lies in.
struct NavPoint {
    Vec3 position;
    std::uint64_t polygon = 0;
};

// A walk over the mesh: the corners to pass, ending at the destination or, when the destination
// cannot be reached from the start (another island), at the reachable point nearest to it.
struct NavPath {
    std::vector<Vec3> corners;
    bool complete = false;

    // The length of the walk from its first corner to its last.
    float Length() const;
};

// A navigation mesh (Recast builds it, Detour walks it) over the ground of a scene: the upward
// faces of its static colliders, less what obstacles and the agents' radius take away. Islands
// that do not touch are separate pieces of it, so nothing walks from one to another.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh of the geometry. nullptr, with the reason in error, when Recast fails; an
    // empty geometry gives a mesh with no polygons.
    static std::shared_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string& error);

    const NavMeshSettings& Settings() const { return _settings; }
    int PolygonCount() const { return _polygonCount; }
    // Corners of the polygons, each shared corner counted once.
    int VertexCount() const { return _vertexCount; }

    // The point of the mesh nearest to point within the box of the given half sizes, if any.
    std::optional<NavPoint> Nearest(Vec3 point, Vec3 halfExtents) const;
    // The walk from a point on the mesh to the mesh point nearest to destination.
    NavPath FindPath(const NavPoint& start, Vec3 destination) const;
    // Moves from a point on the mesh toward target as far as the mesh allows, sliding along its
    // edges: the result never leaves the mesh.
    NavPoint MoveAlongSurface(const NavPoint& from, Vec3 target) const;

    // The mesh as triangles (lifted slightly above the ground), for drawing.
    const std::vector<std::array<Vec3, 3>>& Triangles() const { return _triangles; }

    // The half sizes of the box searched for the mesh around an agent.
    Vec3 SearchExtents() const;

private:
    NavMesh() = default;

    // Where a walk toward destination ends: the mesh point nearest to it near the agent's search
    // box, else within a far wider one.
    std::optional<NavPoint> WalkEnd(Vec3 destination) const;

    NavMeshSettings _settings;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    int _polygonCount = 0;
    int _vertexCount = 0;
    std::vector<std::array<Vec3, 3>> _triangles;
};

}  // namespace isles
