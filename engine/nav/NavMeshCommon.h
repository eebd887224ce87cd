#pragma once

#include <string>

#include "engine/nav/NavMeshSettings.h"

namespace isles {

// What every build of the navigation mesh shares, whichever way it reaches Recast and Detour: the
// configuration a mesh is built with and the limits of its queries, so that all builds make the
// same mesh and walk it the same way.

// Polygons of the mesh have at most this many corners (the most Detour's polygons can hold).
constexpr int kNavMaxVertsPerPolygon = 6;
// Polygons the query may visit carry this flag.
constexpr unsigned short kNavWalkFlag = 1;
// Search nodes of one query, path polygons and corners of one walk, visited polygons of one move.
constexpr int kNavMaxNodes = 4096;
constexpr int kNavMaxPathPolygons = 512;
constexpr int kNavMaxCorners = 128;
constexpr int kNavMaxVisited = 16;
// Drawn triangles float this far above the ground so they are seen.
constexpr float kNavDrawLift = 0.05f;

// The grid and agent figures a navigation mesh is built with, in the units Recast takes (cells).
struct NavBuildConfig {
    float bmin[3] = {};
    float bmax[3] = {};
    float cs = 0.0f;
    float ch = 0.0f;
    int width = 0;
    int height = 0;
    float walkableSlopeAngle = 0.0f;
    int walkableHeight = 0;
    int walkableClimb = 0;
    int walkableRadius = 0;
    int maxEdgeLen = 0;
    float maxSimplificationError = 0.0f;
    int minRegionArea = 0;
    int mergeRegionArea = 0;
    int maxVertsPerPoly = kNavMaxVertsPerPolygon;
    float detailSampleDist = 0.0f;
    float detailSampleMaxError = 0.0f;
};

// Recast's grid size of bounds sampled at cell size cs.
using NavGridSize = void (*)(const float* bmin, const float* bmax, float cs, int* width, int* height);

// The configuration for geometry within the bounds; warns when the grid had to grow coarser.
NavBuildConfig MakeNavBuildConfig(const float* bmin, const float* bmax, const NavMeshSettings& settings,
                                  NavGridSize gridSize);

// The error of a build step that failed.
std::string NavBuildError(const char* step, int triangleCount, const NavBuildConfig& config);

}  // namespace isles
