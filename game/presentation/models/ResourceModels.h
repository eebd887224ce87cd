#pragma once

#include "engine/render/MeshBuilder.h"

namespace isles {

// The things the character chops and mines, their leftovers and the pieces they throw. A deposit's
// stages run from 0 (untouched) to kResourceStages - 1 (almost used up), each smaller than the one
// before; the stump or rubble is what stays once it is gone. Everything stands on y = 0.
inline constexpr int kResourceStages = 4;

// A tree: a full round crown at stage 0, bare branches at the last stage.
void BuildTree(MeshBuilder& builder, int stage);
void BuildTreeStump(MeshBuilder& builder);
// A heap of grey boulders.
void BuildStoneDeposit(MeshBuilder& builder, int stage);
void BuildStoneRubble(MeshBuilder& builder);
// Brownish rock with black coal lumps breaking out of it.
void BuildCoalDeposit(MeshBuilder& builder, int stage);
void BuildCoalRubble(MeshBuilder& builder);

// The pieces, sized to sit two abreast on the character's back: a log lying along z (its cut end
// towards the camera behind the character), a stone chunk and a coal lump.
void BuildLogPiece(MeshBuilder& builder);
void BuildStonePiece(MeshBuilder& builder);
void BuildCoalPiece(MeshBuilder& builder);

}  // namespace isles
