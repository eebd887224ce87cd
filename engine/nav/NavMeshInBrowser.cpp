// The navigation mesh of the browser build. Recast and Detour run there as a WebAssembly module
// of their own, reached through the functions of NavMeshInBrowser.js; this side keeps the mesh's
// id in that module and hands it the same configuration and queries as the desktop build.
#include <cstddef>
#include <cstdint>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCommon.h"

// Detour's objects live in the navigation module: the query and filter handles stay unused here,
// and the mesh's handle holds the module's id of the mesh.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wunused-private-field"
#endif

class dtQueryFilter {};

class dtNavMesh {
public:
    int id = 0;
};

extern "C" {
int isles_nav_ready();
void isles_nav_bounds(const float* verts, int vertexCount, float* bmin, float* bmax);
void isles_nav_grid_size(const float* bmin, const float* bmax, float cs, int* width, int* height);
int isles_nav_build(const float* verts, int vertexCount, const int* tris, int triangleCount,
                    const isles::NavBuildConfig* config, const float* agent, int* info);
void isles_nav_drawn(int id, float* out);
void isles_nav_free(int id);
std::uint32_t isles_nav_nearest(int id, const float* centre, const float* extents, float* out);
int isles_nav_walk(int id, std::uint32_t startRef, std::uint32_t endRef, const float* start, const float* end,
                   int maxPolygons, float* corners, int maxCorners, int* complete);
std::uint32_t isles_nav_move(int id, std::uint32_t ref, const float* start, const float* target,
                             int maxVisited, float* out);
}

namespace isles {

// The bridge reads the configuration as consecutive 32-bit fields.
static_assert(offsetof(NavBuildConfig, detailSampleMaxError) == 20 * 4 && sizeof(NavBuildConfig) == 21 * 4);

namespace {

// The build steps in the order the bridge numbers them.
constexpr const char* kSteps[] = {
    "the heightfield", "rasterizing",     "the compact heightfield", "the regions",      "the contours",
    "the polygons",    "the detail mesh", "packing the mesh",        "loading the mesh", "the query"};

Vec3 FromArray(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavMesh::~NavMesh() {
    if (_mesh) {
        isles_nav_free(_mesh->id);
        delete _mesh;
    }
}

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error) {
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->_settings = settings;
    if (geometry.Empty()) {
        return nav;
    }
    if (!isles_nav_ready()) {
        error = "the navigation mesh could not be built: the navigation library did not load";
        return nullptr;
    }
    const float* verts = geometry.vertices.data();
    const int vertexCount = geometry.VertexCount();
    const int triangleCount = geometry.TriangleCount();
    float bmin[3];
    float bmax[3];
    isles_nav_bounds(verts, vertexCount, bmin, bmax);
    const NavBuildConfig cfg = MakeNavBuildConfig(bmin, bmax, settings, isles_nav_grid_size);
    const float agent[4] = {settings.agentHeight, settings.agentRadius, settings.agentMaxClimb,
                            static_cast<float>(kNavMaxNodes)};
    int info[3] = {0, 0, 0};
    const int id =
        isles_nav_build(verts, vertexCount, geometry.triangles.data(), triangleCount, &cfg, agent, info);
    if (id < 0) {
        error = NavBuildError(kSteps[-1 - id], triangleCount, cfg);
        return nullptr;
    }
    if (id == 0) {
        return nav;
    }
    nav->_mesh = new dtNavMesh{id};
    nav->_polygonCount = info[0];
    nav->_vertexCount = info[2];
    std::vector<float> drawn(static_cast<std::size_t>(info[1]) * 9);
    isles_nav_drawn(id, drawn.data());
    for (std::size_t i = 0; i < drawn.size(); i += 9) {
        std::array<Vec3, 3> triangle;
        for (std::size_t j = 0; j < 3; ++j) {
            triangle[j] = FromArray(&drawn[i + j * 3]) + Vec3{0.0f, kNavDrawLift, 0.0f};
        }
        nav->_triangles.push_back(triangle);
    }
    return nav;
}

std::optional<NavPoint> NavMesh::Nearest(Vec3 point, Vec3 halfExtents) const {
    if (!_mesh) {
        return std::nullopt;
    }
    const float centre[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float nearest[3];
    const std::uint32_t ref = isles_nav_nearest(_mesh->id, centre, extents, nearest);
    if (ref == 0) {
        return std::nullopt;
    }
    return NavPoint{FromArray(nearest), ref};
}

NavPath NavMesh::FindPath(const NavPoint& start, Vec3 destination) const {
    NavPath path;
    path.corners.push_back(start.position);
    if (!_mesh || start.polygon == 0) {
        return path;
    }
    const std::optional<NavPoint> end = WalkEnd(destination);
    if (!end) {
        return path;
    }
    const float startPos[3] = {start.position.x, start.position.y, start.position.z};
    const float endPos[3] = {end->position.x, end->position.y, end->position.z};
    float corners[kNavMaxCorners * 3];
    int complete = 0;
    const int cornerCount = isles_nav_walk(_mesh->id, static_cast<std::uint32_t>(start.polygon),
                                           static_cast<std::uint32_t>(end->polygon), startPos, endPos,
                                           kNavMaxPathPolygons, corners, kNavMaxCorners, &complete);
    path.complete = complete != 0;
    if (cornerCount < 0) {
        return path;
    }
    path.corners.clear();
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(FromArray(&corners[i * 3]));
    }
    return path;
}

NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, Vec3 target) const {
    if (!_mesh || from.polygon == 0) {
        return from;
    }
    const float startPos[3] = {from.position.x, from.position.y, from.position.z};
    const float endPos[3] = {target.x, target.y, target.z};
    float result[3];
    const std::uint32_t ref = isles_nav_move(_mesh->id, static_cast<std::uint32_t>(from.polygon), startPos,
                                             endPos, kNavMaxVisited, result);
    if (ref == 0) {
        return from;
    }
    return NavPoint{FromArray(result), ref};
}

}  // namespace isles
