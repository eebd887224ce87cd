#include "game/presentation/models/ResourceModels.h"

#include <algorithm>
#include <span>

#include "game/presentation/models/ModelPalette.h"
#include "game/presentation/models/ModelShapes.h"

namespace isles {

namespace {

// One lumpy rock of a crown or a heap.
struct Lump {
    Vec3 center;
    Vec3 radii;
};

int ClampStage(int stage) {
    return std::clamp(stage, 0, kResourceStages - 1);
}

void AddLumps(MeshBuilder& builder, std::span<const Lump> lumps, float roughness, std::uint32_t seed,
              Color first, Color second) {
    for (std::size_t i = 0; i < lumps.size(); ++i) {
        builder.AddRock(lumps[i].center, lumps[i].radii, roughness, seed + static_cast<std::uint32_t>(i),
                        i % 2 == 0 ? first : second);
    }
}

// A bare branch leaving the trunk at height towards tip.
void AddBranch(MeshBuilder& builder, float height, Vec3 tip) {
    AddCylinderBetween(builder, {0.0f, height, 0.0f}, tip, 0.09f, 0.04f, 5, ModelPalette::Bark);
}

}  // namespace

void BuildTree(MeshBuilder& builder, int stage) {
    static const Lump kFull[] = {{{0.0f, 2.55f, 0.0f}, {1.25f, 1.0f, 1.25f}},
                                 {{0.75f, 2.1f, 0.35f}, {0.8f, 0.7f, 0.8f}},
                                 {{-0.7f, 2.15f, -0.3f}, {0.8f, 0.7f, 0.8f}},
                                 {{0.15f, 3.3f, -0.1f}, {0.75f, 0.65f, 0.75f}},
                                 {{-0.2f, 2.3f, 0.75f}, {0.7f, 0.6f, 0.7f}}};
    static const Lump kThinned[] = {{{0.0f, 2.5f, 0.0f}, {1.1f, 0.9f, 1.1f}},
                                    {{0.7f, 2.05f, 0.3f}, {0.7f, 0.6f, 0.7f}},
                                    {{-0.65f, 2.2f, -0.3f}, {0.65f, 0.55f, 0.65f}},
                                    {{0.1f, 3.1f, 0.0f}, {0.6f, 0.5f, 0.6f}}};
    static const Lump kSparse[] = {{{0.1f, 2.45f, 0.0f}, {0.85f, 0.7f, 0.85f}},
                                   {{-0.55f, 2.05f, -0.2f}, {0.5f, 0.42f, 0.5f}}};
    static const Lump kBare[] = {{{0.62f, 2.45f, 0.1f}, {0.32f, 0.28f, 0.32f}}};
    static const std::span<const Lump> kCrowns[kResourceStages] = {kFull, kThinned, kSparse, kBare};

    stage = ClampStage(stage);
    builder.AddCylinder({0, 0, 0}, 0.3f, 0.2f, 2.0f, 6, ModelPalette::Bark);
    // As the crown thins the branches under it come out.
    if (stage >= 2) {
        AddBranch(builder, 1.5f, {-0.55f, 2.0f, -0.2f});
    }
    if (stage == kResourceStages - 1) {
        AddBranch(builder, 1.7f, {0.62f, 2.4f, 0.1f});
        AddBranch(builder, 1.9f, {-0.1f, 2.5f, 0.5f});
    }
    AddLumps(builder, kCrowns[stage], 0.14f, 100u + static_cast<std::uint32_t>(stage) * 10u,
             ModelPalette::Leaf, ModelPalette::LeafLight);
}

void BuildTreeStump(MeshBuilder& builder) {
    builder.AddCylinder({0, 0, 0}, 0.34f, 0.3f, 0.42f, 6, ModelPalette::Bark);
    builder.AddCylinder({0.0f, 0.42f, 0.0f}, 0.26f, 0.26f, 0.03f, 6, ModelPalette::CutWood);
    // Roots spreading out just above the ground.
    for (Vec3 tip : {Vec3{0.5f, 0.03f, 0.2f}, Vec3{-0.38f, 0.03f, 0.38f}, Vec3{-0.1f, 0.03f, -0.52f}}) {
        AddCylinderBetween(builder, {0.0f, 0.14f, 0.0f}, tip, 0.12f, 0.04f, 4, ModelPalette::Bark);
    }
}

void BuildStoneDeposit(MeshBuilder& builder, int stage) {
    static const Lump kFull[] = {{{0.0f, 0.7f, 0.0f}, {1.0f, 0.8f, 0.9f}},
                                 {{0.85f, 0.42f, 0.45f}, {0.6f, 0.48f, 0.55f}},
                                 {{-0.75f, 0.38f, -0.35f}, {0.55f, 0.45f, 0.5f}},
                                 {{0.25f, 0.28f, -0.8f}, {0.42f, 0.32f, 0.4f}},
                                 {{-0.3f, 0.25f, 0.8f}, {0.35f, 0.28f, 0.35f}}};
    static const Lump kChipped[] = {{{0.0f, 0.6f, 0.0f}, {0.85f, 0.68f, 0.78f}},
                                    {{0.75f, 0.38f, 0.4f}, {0.5f, 0.42f, 0.48f}},
                                    {{-0.7f, 0.34f, -0.3f}, {0.48f, 0.4f, 0.44f}},
                                    {{0.2f, 0.25f, -0.72f}, {0.36f, 0.28f, 0.34f}}};
    static const Lump kHalf[] = {{{0.0f, 0.5f, 0.0f}, {0.72f, 0.56f, 0.66f}},
                                 {{0.65f, 0.32f, 0.35f}, {0.42f, 0.35f, 0.4f}},
                                 {{-0.55f, 0.28f, -0.3f}, {0.38f, 0.3f, 0.36f}}};
    static const Lump kLast[] = {{{0.0f, 0.38f, 0.0f}, {0.55f, 0.42f, 0.5f}},
                                 {{0.5f, 0.22f, 0.3f}, {0.3f, 0.24f, 0.28f}}};
    static const std::span<const Lump> kHeaps[kResourceStages] = {kFull, kChipped, kHalf, kLast};
    stage = ClampStage(stage);
    AddLumps(builder, kHeaps[stage], 0.16f, 200u + static_cast<std::uint32_t>(stage) * 10u,
             ModelPalette::Stone, ModelPalette::StoneDark);
}

void BuildStoneRubble(MeshBuilder& builder) {
    static const Lump kRubble[] = {{{0.0f, 0.1f, 0.0f}, {0.3f, 0.14f, 0.26f}},
                                   {{0.42f, 0.07f, 0.2f}, {0.2f, 0.1f, 0.18f}},
                                   {{-0.36f, 0.06f, 0.26f}, {0.18f, 0.09f, 0.16f}},
                                   {{-0.1f, 0.06f, -0.4f}, {0.2f, 0.09f, 0.17f}}};
    AddLumps(builder, kRubble, 0.18f, 250u, ModelPalette::StoneDark, ModelPalette::Stone);
}

void BuildCoalDeposit(MeshBuilder& builder, int stage) {
    static const Lump kRockFull[] = {{{0.0f, 0.4f, 0.0f}, {0.85f, 0.5f, 0.75f}},
                                     {{-0.65f, 0.28f, 0.35f}, {0.42f, 0.32f, 0.4f}}};
    static const Lump kCoalFull[] = {{{0.15f, 0.85f, 0.05f}, {0.5f, 0.45f, 0.45f}},
                                     {{0.7f, 0.5f, -0.2f}, {0.42f, 0.38f, 0.38f}},
                                     {{-0.5f, 0.6f, -0.35f}, {0.4f, 0.36f, 0.36f}},
                                     {{-0.3f, 0.45f, 0.6f}, {0.34f, 0.3f, 0.3f}},
                                     {{0.45f, 0.35f, 0.6f}, {0.3f, 0.26f, 0.28f}}};
    static const Lump kRockChipped[] = {{{0.0f, 0.38f, 0.0f}, {0.78f, 0.46f, 0.7f}},
                                        {{-0.58f, 0.26f, 0.32f}, {0.38f, 0.3f, 0.36f}}};
    static const Lump kCoalChipped[] = {{{0.12f, 0.78f, 0.05f}, {0.44f, 0.4f, 0.4f}},
                                        {{0.62f, 0.46f, -0.2f}, {0.36f, 0.32f, 0.34f}},
                                        {{-0.45f, 0.55f, -0.3f}, {0.34f, 0.3f, 0.3f}},
                                        {{-0.28f, 0.4f, 0.55f}, {0.28f, 0.25f, 0.26f}}};
    static const Lump kRockHalf[] = {{{0.0f, 0.34f, 0.0f}, {0.68f, 0.42f, 0.6f}}};
    static const Lump kCoalHalf[] = {{{0.1f, 0.66f, 0.05f}, {0.38f, 0.34f, 0.36f}},
                                     {{0.5f, 0.4f, -0.18f}, {0.3f, 0.27f, 0.28f}},
                                     {{-0.4f, 0.45f, -0.25f}, {0.28f, 0.25f, 0.26f}}};
    static const Lump kRockLast[] = {{{0.0f, 0.28f, 0.0f}, {0.55f, 0.34f, 0.5f}}};
    static const Lump kCoalLast[] = {{{0.08f, 0.52f, 0.04f}, {0.3f, 0.27f, 0.28f}},
                                     {{-0.32f, 0.35f, -0.2f}, {0.22f, 0.2f, 0.2f}}};
    static const std::span<const Lump> kRocks[kResourceStages] = {kRockFull, kRockChipped, kRockHalf,
                                                                  kRockLast};
    static const std::span<const Lump> kCoal[kResourceStages] = {kCoalFull, kCoalChipped, kCoalHalf,
                                                                 kCoalLast};
    stage = ClampStage(stage);
    auto seed = 300u + static_cast<std::uint32_t>(stage) * 10u;
    AddLumps(builder, kRocks[stage], 0.14f, seed, ModelPalette::CoalRock,
             Shade(ModelPalette::CoalRock, 0.9f));
    AddLumps(builder, kCoal[stage], 0.3f, seed + 5u, ModelPalette::Coal, Shade(ModelPalette::Coal, 1.5f));
}

void BuildCoalRubble(MeshBuilder& builder) {
    static const Lump kRubble[] = {{{0.0f, 0.1f, 0.0f}, {0.3f, 0.14f, 0.26f}},
                                   {{0.4f, 0.07f, 0.22f}, {0.2f, 0.1f, 0.18f}},
                                   {{-0.34f, 0.06f, -0.28f}, {0.18f, 0.09f, 0.16f}}};
    static const Lump kCrumbs[] = {{{0.05f, 0.2f, 0.02f}, {0.12f, 0.1f, 0.12f}},
                                   {{-0.3f, 0.06f, 0.3f}, {0.1f, 0.07f, 0.1f}}};
    AddLumps(builder, kRubble, 0.18f, 350u, ModelPalette::CoalRock, Shade(ModelPalette::CoalRock, 0.9f));
    AddLumps(builder, kCrumbs, 0.3f, 360u, ModelPalette::Coal, Shade(ModelPalette::Coal, 1.5f));
}

void BuildLogPiece(MeshBuilder& builder) {
    constexpr float kRadius = 0.13f;
    constexpr float kHalfLength = 0.25f;
    // Stood along local y, then laid down along z with its lowest side on the ground, so that a
    // stack seen from behind shows the cut ends.
    builder.SetTransform(At({0.0f, kRadius, 0.0f}, {90.0f, 0.0f, 0.0f}));
    builder.AddCylinder({0.0f, -kHalfLength, 0.0f}, kRadius, kRadius, kHalfLength * 2.0f, 7,
                        ModelPalette::Bark);
    for (float end : {-kHalfLength - 0.01f, kHalfLength - 0.01f}) {
        builder.AddCylinder({0.0f, end, 0.0f}, kRadius * 0.78f, kRadius * 0.78f, 0.02f, 7,
                            ModelPalette::CutWood);
    }
    builder.ResetTransform();
}

void BuildStonePiece(MeshBuilder& builder) {
    builder.AddRock({0.0f, 0.17f, 0.0f}, {0.22f, 0.17f, 0.2f}, 0.16f, 270u, ModelPalette::Stone);
}

void BuildCoalPiece(MeshBuilder& builder) {
    builder.AddRock({0.0f, 0.15f, 0.0f}, {0.2f, 0.15f, 0.18f}, 0.28f, 380u, ModelPalette::Coal);
}

}  // namespace isles
