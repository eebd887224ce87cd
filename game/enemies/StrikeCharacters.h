#pragma once

#include "engine/core/Math.h"

namespace isles {

// The blow of an enemy or the dragon's fire: a sphere of radius swept from centre straight up,
// without limit, against the default layers; every character it touches (through each of its
// colliders, triggers too) takes damage.
void StrikeCharacters(Vec3 centre, float radius, int damage);

}  // namespace isles
