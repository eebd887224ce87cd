#pragma once

#include <cstdint>

#include "engine/render/MeshBuilder.h"

namespace isles {

// Islands and the small things that dress them. Every island's grass top is at y = 0 with its
// centre at the origin, so whatever stands on it is placed at height 0.

// An island of roughly this radius whose rocky underside reaches depth below the grass; the seed
// picks the outline and the boulders on its flanks.
void BuildIsland(MeshBuilder& builder, float radius, float depth, std::uint32_t seed);
// A round bush of leafy lumps; the large one carries berries.
void BuildBush(MeshBuilder& builder, bool large);
// A patch of three flowers in white, pink and yellow.
void BuildFlowers(MeshBuilder& builder);
// A few flat stones lying in the grass.
void BuildPebbles(MeshBuilder& builder);
// A tuft of pointed grass blades.
void BuildGrassTuft(MeshBuilder& builder);

}  // namespace isles
