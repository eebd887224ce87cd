#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshCommon.h"

namespace isles {

static_assert(kNavMaxVertsPerPolygon == DT_VERTS_PER_POLYGON);

namespace {

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

Vec3 FromArray(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                        std::string& error) {
    std::shared_ptr<NavMesh> nav(new NavMesh());
    nav->_settings = settings;
    nav->_filter = std::make_unique<dtQueryFilter>();
    if (geometry.Empty()) {
        return nav;
    }
    const float* verts = geometry.vertices.data();
    const int vertexCount = geometry.VertexCount();
    const int triangleCount = geometry.TriangleCount();

    float bmin[3];
    float bmax[3];
    rcCalcBounds(verts, vertexCount, bmin, bmax);
    const NavBuildConfig cfg = MakeNavBuildConfig(bmin, bmax, settings, rcCalcGridSize);

    rcContext ctx(false);
    auto fail = [&](const char* step) {
        error = NavBuildError(step, triangleCount, cfg);
        return nullptr;
    };

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return fail("the heightfield");
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, geometry.triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb)) {
        return fail("rasterizing");
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return fail("the compact heightfield");
    }
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return fail("the regions");
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return fail("the contours");
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return fail("the polygons");
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return fail("the detail mesh");
    }
    if (polys->npolys == 0) {
        return nav;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return fail("packing the mesh");
    }
    nav->_mesh = dtAllocNavMesh();
    if (!nav->_mesh || dtStatusFailed(nav->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("loading the mesh");
    }
    nav->_query = dtAllocNavMeshQuery();
    if (!nav->_query || dtStatusFailed(nav->_query->init(nav->_mesh, kNavMaxNodes))) {
        return fail("the query");
    }
    nav->_polygonCount = polys->npolys;
    nav->_vertexCount = polys->nverts;
    for (int i = 0; i < detail->nmeshes; ++i) {
        const unsigned int* m = &detail->meshes[i * 4];
        const float* base = &detail->verts[m[0] * 3];
        for (unsigned int k = 0; k < m[3]; ++k) {
            const unsigned char* tri = &detail->tris[(m[2] + k) * 4];
            std::array<Vec3, 3> drawn;
            for (int j = 0; j < 3; ++j) {
                drawn[static_cast<std::size_t>(j)] =
                    FromArray(&base[tri[j] * 3]) + Vec3{0.0f, kNavDrawLift, 0.0f};
            }
            nav->_triangles.push_back(drawn);
        }
    }
    return nav;
}

std::optional<NavPoint> NavMesh::Nearest(Vec3 point, Vec3 halfExtents) const {
    if (!_query) {
        return std::nullopt;
    }
    float centre[3] = {point.x, point.y, point.z};
    float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float nearest[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(_query->findNearestPoly(centre, extents, _filter.get(), &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    return NavPoint{FromArray(nearest), ref};
}

NavPath NavMesh::FindPath(const NavPoint& start, Vec3 destination) const {
    NavPath path;
    path.corners.push_back(start.position);
    if (!_query || start.polygon == 0) {
        return path;
    }
    const std::optional<NavPoint> end = WalkEnd(destination);
    if (!end) {
        return path;
    }
    const auto startRef = static_cast<dtPolyRef>(start.polygon);
    float startPos[3] = {start.position.x, start.position.y, start.position.z};
    float endPos[3] = {end->position.x, end->position.y, end->position.z};
    dtPolyRef polygons[kNavMaxPathPolygons];
    int polygonCount = 0;
    dtStatus status = _query->findPath(startRef, static_cast<dtPolyRef>(end->polygon), startPos, endPos,
                                       _filter.get(), polygons, &polygonCount, kNavMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) {
        return path;
    }
    path.complete = polygons[polygonCount - 1] == static_cast<dtPolyRef>(end->polygon) &&
                    !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!path.complete) {
        // The walk ends at the reachable point nearest to the destination.
        float clamped[3];
        if (dtStatusSucceed(
                _query->closestPointOnPoly(polygons[polygonCount - 1], endPos, clamped, nullptr))) {
            rcVcopy(endPos, clamped);
        }
    }
    float corners[kNavMaxCorners * 3];
    unsigned char flags[kNavMaxCorners];
    dtPolyRef refs[kNavMaxCorners];
    int cornerCount = 0;
    if (dtStatusFailed(_query->findStraightPath(startPos, endPos, polygons, polygonCount, corners, flags,
                                                refs, &cornerCount, kNavMaxCorners))) {
        return path;
    }
    path.corners.clear();
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(FromArray(&corners[i * 3]));
    }
    return path;
}

NavPoint NavMesh::MoveAlongSurface(const NavPoint& from, Vec3 target) const {
    if (!_query || from.polygon == 0) {
        return from;
    }
    float startPos[3] = {from.position.x, from.position.y, from.position.z};
    float endPos[3] = {target.x, target.y, target.z};
    float result[3];
    dtPolyRef visited[kNavMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(_query->moveAlongSurface(static_cast<dtPolyRef>(from.polygon), startPos, endPos,
                                                _filter.get(), result, visited, &visitedCount,
                                                kNavMaxVisited)) ||
        visitedCount == 0) {
        return from;
    }
    NavPoint moved{FromArray(result), visited[visitedCount - 1]};
    float height = 0.0f;
    if (dtStatusSucceed(_query->getPolyHeight(visited[visitedCount - 1], result, &height))) {
        moved.position.y = height;
    }
    return moved;
}

}  // namespace isles
