#pragma once

#include "engine/render/MeshBuilder.h"

namespace isles {

// The walking enemy and the dragon, each built from parts that turn at their joints; every part
// has its origin at its joint. Front faces +z.

// The enemy's belly and loincloth above the hips; origin at the hip centre, shoulders at
// (+-0.42, 0.5, 0), neck at (0, 0.56, 0).
void BuildEnemyBody(MeshBuilder& builder);
// Horned head with pointed ears; origin at the neck.
void BuildEnemyHead(MeshBuilder& builder);
// Hangs down from its origin at the shoulder; the fist is at (0, -0.42, 0). Both sides alike.
void BuildEnemyArm(MeshBuilder& builder);
// Hangs down from its origin at the hip joint to the sole at y = -0.5.
void BuildEnemyLeg(MeshBuilder& builder);
// A spiked wooden club; origin at the grip, the club rising along +y.
void BuildEnemyClub(MeshBuilder& builder);

// The dragon's body on its four stubby legs, standing on y = 0 with the neck reaching forward.
// Joints: head at (0, 2.25, 1.65), wings at (+-0.75, 1.75, 0.3), tail at (0, 1.0, -1.25).
void BuildDragonBody(MeshBuilder& builder);
// Origin at the neck joint; the snout points +z and the mouth (where the fire comes from) is at
// (0, 0.05, 1.0).
void BuildDragonHead(MeshBuilder& builder);
// A spread wing on side -1 (left, reaching to -x) or +1 (right); origin at the shoulder joint.
void BuildDragonWing(MeshBuilder& builder, float side);
// Origin at the tail joint; the tail trails back along -z to a spade-shaped tip.
void BuildDragonTail(MeshBuilder& builder);

}  // namespace isles
