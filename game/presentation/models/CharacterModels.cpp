#include "game/presentation/models/CharacterModels.h"

#include "game/presentation/models/ModelPalette.h"
#include "game/presentation/models/ModelShapes.h"

namespace isles {

namespace {

// Two dark eyes on a face whose front is at z, centred at height y.
void AddEyes(MeshBuilder& builder, float y, float z, float spacing, float size) {
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * spacing, y, z}, {size, size * 1.4f, 0.03f}, ModelPalette::Eye);
    }
}

// An axe blade reaching from the handle to length in front of it, its edge 2 * halfHeight tall.
// The outline is drawn in the local xy plane, then turned by facingYaw about the handle.
void AddBlade(MeshBuilder& builder, float facingYaw, float length, float halfHeight, Color color) {
    constexpr float kHeadY = 0.64f;
    builder.SetTransform(At({0.0f, kHeadY, 0.0f}, {0.0f, facingYaw, 0.0f}));
    AddPrism(builder, {{0.04f, -0.07f}, {length, -halfHeight}, {length, halfHeight}, {0.04f, 0.07f}}, 0.07f,
             color, Shade(color, 0.85f));
    // A bright ground edge along the front.
    AddPrism(builder,
             {{length - 0.03f, -halfHeight},
              {length + 0.04f, -halfHeight - 0.02f},
              {length + 0.04f, halfHeight + 0.02f},
              {length - 0.03f, halfHeight}},
             0.035f, Shade(color, 1.25f));
    builder.ResetTransform();
}

}  // namespace

void BuildCharacterTorso(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.06f, 0.0f}, {0.6f, 0.14f, 0.38f}, ModelPalette::Trousers);
    builder.AddBox({0.0f, 0.36f, 0.0f}, {0.62f, 0.5f, 0.38f}, ModelPalette::Shirt);
    builder.AddBox({0.0f, 0.14f, 0.0f}, {0.64f, 0.08f, 0.4f}, ModelPalette::Leather);
    builder.AddBox({0.0f, 0.14f, 0.2f}, {0.1f, 0.08f, 0.03f}, ModelPalette::Gold);
    // Shoulders a little wider than the chest.
    builder.AddBox({0.0f, 0.55f, 0.0f}, {0.72f, 0.12f, 0.34f}, ModelPalette::Shirt);
}

void BuildCharacterHead(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.05f, 0.0f}, {0.16f, 0.12f, 0.16f}, ModelPalette::Skin);
    builder.AddBox({0.0f, 0.3f, 0.0f}, {0.44f, 0.42f, 0.4f}, ModelPalette::Skin);
    // Hair: a cap on top, a fringe over the forehead and a fall down the back.
    builder.AddBox({0.0f, 0.52f, -0.02f}, {0.48f, 0.12f, 0.46f}, ModelPalette::Hair);
    builder.AddBox({0.0f, 0.36f, -0.18f}, {0.48f, 0.3f, 0.1f}, ModelPalette::Hair);
    builder.AddBox({0.0f, 0.45f, 0.19f}, {0.48f, 0.08f, 0.08f}, ModelPalette::Hair);
    AddEyes(builder, 0.3f, 0.2f, 0.1f, 0.06f);
    builder.AddBox({0.0f, 0.22f, 0.21f}, {0.07f, 0.07f, 0.05f}, Shade(ModelPalette::Skin, 0.92f));
}

void BuildCharacterArm(MeshBuilder& builder) {
    builder.AddBox({0.0f, -0.12f, 0.0f}, {0.19f, 0.26f, 0.19f}, ModelPalette::Shirt);
    builder.AddBox({0.0f, -0.35f, 0.0f}, {0.15f, 0.22f, 0.15f}, ModelPalette::Skin);
    builder.AddBox({0.0f, -0.52f, 0.0f}, {0.18f, 0.13f, 0.18f}, ModelPalette::Skin);
}

void BuildCharacterLeg(MeshBuilder& builder) {
    builder.AddBox({0.0f, -0.25f, 0.0f}, {0.22f, 0.5f, 0.24f}, ModelPalette::Trousers);
    builder.AddBox({0.0f, -0.55f, 0.04f}, {0.25f, 0.14f, 0.33f}, ModelPalette::Boot);
}

void BuildBackpack(MeshBuilder& builder) {
    builder.AddBox({0.0f, -0.04f, 0.0f}, {0.56f, 0.08f, 0.4f}, ModelPalette::Plank);
    builder.AddBox({0.0f, 0.2f, 0.23f}, {0.48f, 0.5f, 0.06f}, ModelPalette::Leather);
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 0.26f, 0.2f, 0.23f}, {0.06f, 0.56f, 0.08f}, ModelPalette::Beam);
        builder.AddBox({side * 0.25f, 0.04f, -0.17f}, {0.06f, 0.1f, 0.06f}, ModelPalette::Beam);
    }
}

void BuildAxe(MeshBuilder& builder, AxeKind kind) {
    builder.AddCylinder({0.0f, -0.14f, 0.0f}, 0.045f, 0.04f, 0.92f, 6, ModelPalette::Plank);
    builder.AddCylinder({0.0f, -0.16f, 0.0f}, 0.055f, 0.055f, 0.06f, 6, ModelPalette::Beam);
    switch (kind) {
        case AxeKind::Wood:
            builder.AddBox({0.0f, 0.64f, 0.0f}, {0.12f, 0.2f, 0.14f}, ModelPalette::Beam);
            AddBlade(builder, -90.0f, 0.26f, 0.14f, ModelPalette::WoodHead);
            break;
        case AxeKind::Iron:
            builder.AddBox({0.0f, 0.64f, -0.02f}, {0.13f, 0.22f, 0.18f}, Shade(ModelPalette::Iron, 0.8f));
            AddBlade(builder, -90.0f, 0.32f, 0.19f, ModelPalette::Iron);
            break;
        case AxeKind::Gold:
            builder.AddBox({0.0f, 0.64f, 0.0f}, {0.14f, 0.24f, 0.16f}, Shade(ModelPalette::Gold, 0.85f));
            builder.AddBox({0.0f, 0.64f, 0.0f}, {0.16f, 0.08f, 0.08f}, ModelPalette::Berry);
            AddBlade(builder, -90.0f, 0.36f, 0.23f, ModelPalette::Gold);
            AddBlade(builder, 90.0f, 0.3f, 0.19f, ModelPalette::Gold);
            break;
    }
}

void BuildPrincess(MeshBuilder& builder) {
    builder.AddCylinder({0, 0, 0}, 0.5f, 0.5f, 0.06f, 8, Shade(ModelPalette::Dress, 1.12f));
    builder.AddCylinder({0.0f, 0.06f, 0.0f}, 0.48f, 0.16f, 0.74f, 8, ModelPalette::Dress);
    builder.AddCylinder({0.0f, 0.78f, 0.0f}, 0.17f, 0.2f, 0.28f, 8, Shade(ModelPalette::Dress, 0.85f));
    for (float side : {-1.0f, 1.0f}) {
        builder.SetTransform(At({side * 0.23f, 1.02f, 0.0f}, {0.0f, 0.0f, side * 20.0f}));
        builder.AddBox({0.0f, -0.17f, 0.0f}, {0.09f, 0.34f, 0.09f}, ModelPalette::Skin);
    }
    builder.ResetTransform();
    builder.AddBox({0.0f, 1.09f, 0.0f}, {0.1f, 0.08f, 0.1f}, ModelPalette::Skin);
    builder.AddBox({0.0f, 1.28f, 0.0f}, {0.36f, 0.34f, 0.32f}, ModelPalette::Skin);
    // Hair: a cap, locks down the sides and a long fall down the back.
    builder.AddBox({0.0f, 1.45f, -0.02f}, {0.4f, 0.1f, 0.38f}, ModelPalette::BlondHair);
    builder.AddBox({0.0f, 1.2f, -0.17f}, {0.4f, 0.5f, 0.08f}, ModelPalette::BlondHair);
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 0.19f, 1.28f, 0.0f}, {0.06f, 0.32f, 0.3f}, ModelPalette::BlondHair);
    }
    AddEyes(builder, 1.28f, 0.16f, 0.07f, 0.05f);
    builder.AddBox({0.0f, 1.19f, 0.165f}, {0.08f, 0.03f, 0.02f}, ModelPalette::Berry);
    builder.AddCylinder({0.0f, 1.5f, -0.01f}, 0.12f, 0.14f, 0.08f, 5, ModelPalette::Gold);
    for (float x : {-0.09f, 0.0f, 0.09f}) {
        builder.AddCylinder({x, 1.58f, 0.03f}, 0.035f, 0.0f, 0.09f, 4, ModelPalette::Gold);
    }
}

}  // namespace isles
