#pragma once

#include "engine/render/MeshBuilder.h"

namespace isles {

// Things built on the islands. Each stands on y = 0 with its front (door, muzzle, face) towards +z,
// except parts that turn, which have their origin at their pivot.

// A staked-out plot with planks and stones: level 0 of a house area or a cannon still to build.
void BuildBuildSite(MeshBuilder& builder);
// The house at level 1 (a log hut), 2 (a cottage) or 3 (a two-storey house with a chimney).
inline constexpr int kHouseLevels = 3;
void BuildHouse(MeshBuilder& builder, int level);

// The cannon's wooden carriage on four wheels; the barrel's pivot is at (0, 0.95, 0).
void BuildCannonBase(MeshBuilder& builder);
// Origin at the pivot; the barrel points +z and the muzzle (where the character sits) is at
// (0, 0, 1.43).
void BuildCannonBarrel(MeshBuilder& builder);

// The princess's round tower; its top platform, where she stands, is at y = 5.4.
void BuildTower(MeshBuilder& builder);

// The teleport's stone ring around (0, 1.75, 0), facing +-z.
void BuildPortalFrame(MeshBuilder& builder);
// The glowing disc inside the ring; origin at its centre, facing +-z, turning about z.
void BuildPortalSwirl(MeshBuilder& builder);

}  // namespace isles
