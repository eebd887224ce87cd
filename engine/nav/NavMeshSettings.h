#pragma once

#include <cstdint>

#include "engine/physics/PhysicsWorld.h"

namespace isles {

// How a navigation mesh is made: the agents it is made for and the grid the geometry is sampled
// on. Lengths are world units; the agent's radius keeps paths that far from walls and edges.
struct NavMeshSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Steps up to this height are walked over; higher ones are walls.
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // Walkable patches smaller than this many cells are dropped (the tops of stones and stumps).
    int minRegionArea = 16;
    // The layers whose static solid colliders make the ground and the obstacles.
    std::uint32_t layerMask = kDefaultRaycastLayers;
    // A grid larger than this many cells is sampled coarser instead, so that a stray huge collider
    // cannot stall a scene load.
    long long maxCells = 4'000'000;
};

// The settings every scene uses unless a caller passes others.
inline NavMeshSettings DefaultNavMeshSettings() {
    return NavMeshSettings{};
}

}  // namespace isles
