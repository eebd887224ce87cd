#pragma once

#include "engine/render/MeshBuilder.h"

namespace isles {

// The character, built from parts that the animation turns at their joints, each part with its
// origin at its joint; and the princess, one piece standing on y = 0. Front faces +z.

// Shirt and belt above the hips; origin at the hip centre, shoulders at (+-0.4, 0.55, 0), neck at
// (0, 0.62, 0).
void BuildCharacterTorso(MeshBuilder& builder);
// Origin at the neck, face towards +z.
void BuildCharacterHead(MeshBuilder& builder);
// Hangs down from its origin at the shoulder; the hand (where an axe is held) is at (0, -0.52, 0).
// The same for both sides.
void BuildCharacterArm(MeshBuilder& builder);
// Hangs down from its origin at the hip joint to the sole of its boot at y = -0.62.
void BuildCharacterLeg(MeshBuilder& builder);
// The carrying frame on the back: a board that lies against the back (towards +z) and a shelf
// under it; the origin is the middle of the shelf's top, where the carried stack starts.
void BuildBackpack(MeshBuilder& builder);

// The axes the character upgrades through: a small wooden head, a bigger iron one, a broad
// double-bladed gold one.
enum class AxeKind { Wood, Iron, Gold };
// Origin at the grip; the handle runs up +y, the blade's edge faces +z.
void BuildAxe(MeshBuilder& builder, AxeKind kind);

// The princess in her pink dress and crown.
void BuildPrincess(MeshBuilder& builder);

}  // namespace isles
