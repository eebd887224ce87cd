#include "game/presentation/models/CreatureModels.h"

#include <cmath>

#include "game/presentation/models/ModelPalette.h"
#include "game/presentation/models/ModelShapes.h"

namespace isles {

namespace {

// A horn or claw: a cone from base towards tip.
void AddSpike(MeshBuilder& builder, Vec3 base, Vec3 tip, float radius, Color color) {
    AddCylinderBetween(builder, base, tip, radius, 0.0f, 4, color);
}

}  // namespace

void BuildEnemyBody(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.05f, 0.0f}, {0.62f, 0.16f, 0.46f}, ModelPalette::Leather);
    builder.AddBox({0.0f, -0.06f, 0.22f}, {0.26f, 0.2f, 0.05f}, Shade(ModelPalette::Leather, 0.85f));
    builder.AddBox({0.0f, 0.32f, 0.0f}, {0.66f, 0.42f, 0.46f}, ModelPalette::Goblin);
    builder.AddBox({0.0f, 0.26f, 0.215f}, {0.4f, 0.26f, 0.05f}, Shade(ModelPalette::Goblin, 1.15f));
    builder.AddBox({0.0f, 0.5f, 0.0f}, {0.76f, 0.12f, 0.4f}, ModelPalette::GoblinDark);
    // A strap across the chest.
    builder.SetTransform(At({0.0f, 0.32f, 0.0f}, {0.0f, 0.0f, 40.0f}));
    builder.AddBox({0.0f, 0.0f, 0.0f}, {0.08f, 0.72f, 0.5f}, ModelPalette::Leather);
    builder.ResetTransform();
}

void BuildEnemyHead(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.24f, 0.02f}, {0.52f, 0.42f, 0.46f}, ModelPalette::Goblin);
    builder.AddBox({0.0f, 0.37f, 0.24f}, {0.46f, 0.07f, 0.08f}, ModelPalette::GoblinDark);
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 0.12f, 0.28f, 0.255f}, {0.12f, 0.09f, 0.02f}, ModelPalette::EnemyEye);
        builder.AddBox({side * 0.11f, 0.28f, 0.265f}, {0.04f, 0.07f, 0.02f}, ModelPalette::Eye);
        AddSpike(builder, {side * 0.09f, 0.06f, 0.22f}, {side * 0.1f, 0.17f, 0.26f}, 0.035f,
                 ModelPalette::Bone);
        AddSpike(builder, {side * 0.14f, 0.42f, 0.02f}, {side * 0.24f, 0.62f, -0.04f}, 0.06f,
                 ModelPalette::Bone);
        // Pointed ears sticking out sideways.
        AddPrism(builder, {{side * 0.25f, 0.34f}, {side * 0.5f, 0.44f}, {side * 0.25f, 0.18f}}, 0.06f,
                 ModelPalette::Goblin, ModelPalette::GoblinDark);
    }
    builder.AddBox({0.0f, 0.12f, 0.25f}, {0.24f, 0.04f, 0.02f}, ModelPalette::Eye);
}

void BuildEnemyArm(MeshBuilder& builder) {
    builder.AddBox({0.0f, -0.13f, 0.0f}, {0.2f, 0.28f, 0.2f}, ModelPalette::Goblin);
    builder.AddBox({0.0f, -0.3f, 0.0f}, {0.19f, 0.08f, 0.19f}, ModelPalette::Leather);
    builder.AddBox({0.0f, -0.42f, 0.0f}, {0.22f, 0.18f, 0.22f}, ModelPalette::Goblin);
}

void BuildEnemyLeg(MeshBuilder& builder) {
    builder.AddBox({0.0f, -0.2f, 0.0f}, {0.22f, 0.4f, 0.24f}, ModelPalette::GoblinDark);
    builder.AddBox({0.0f, -0.45f, 0.05f}, {0.26f, 0.1f, 0.34f}, ModelPalette::Goblin);
}

void BuildEnemyClub(MeshBuilder& builder) {
    builder.AddCylinder({0.0f, -0.12f, 0.0f}, 0.045f, 0.05f, 0.44f, 6, ModelPalette::Beam);
    builder.AddCylinder({0.0f, 0.3f, 0.0f}, 0.08f, 0.15f, 0.56f, 6, ModelPalette::Plank);
    static const Vec3 kSpikes[] = {{1.0f, 0.45f, 0.0f}, {-0.5f, 0.6f, 0.85f}, {-0.5f, 0.72f, -0.85f}};
    for (Vec3 spike : kSpikes) {
        Vec3 out{spike.x, 0.0f, spike.z};
        float radius = 0.08f + 0.12f * (spike.y - 0.3f) / 0.56f;
        Vec3 base = Vec3{0.0f, spike.y, 0.0f} + out * (radius * 0.7f);
        AddSpike(builder, base, base + out * 0.12f + Vec3{0.0f, 0.03f, 0.0f}, 0.04f, ModelPalette::Bone);
    }
}

void BuildDragonBody(MeshBuilder& builder) {
    builder.SetTransform(At({0.0f, 1.15f, 0.0f}, Vec3::Zero(), {1.0f, 0.8f, 1.35f}));
    builder.AddSphere(Vec3::Zero(), 1.0f, 5, 8, ModelPalette::Dragon);
    builder.SetTransform(At({0.0f, 0.95f, 0.25f}, Vec3::Zero(), {0.82f, 0.62f, 1.15f}));
    builder.AddSphere(Vec3::Zero(), 1.0f, 5, 8, ModelPalette::DragonBelly);
    builder.ResetTransform();
    static const Vec3 kFeet[] = {
        {0.72f, 0.0f, 0.7f}, {-0.72f, 0.0f, 0.7f}, {0.78f, 0.0f, -0.6f}, {-0.78f, 0.0f, -0.6f}};
    for (Vec3 foot : kFeet) {
        builder.AddCylinder(foot + Vec3{0.0f, 0.1f, 0.0f}, 0.3f, 0.34f, 0.7f, 6, ModelPalette::Dragon);
        builder.AddBox(foot + Vec3{0.0f, 0.09f, 0.1f}, {0.46f, 0.18f, 0.56f}, ModelPalette::DragonDark);
        for (float toe : {-0.14f, 0.0f, 0.14f}) {
            Vec3 base = foot + Vec3{toe, 0.06f, 0.36f};
            AddSpike(builder, base, base + Vec3{0.0f, -0.02f, 0.14f}, 0.05f, ModelPalette::Bone);
        }
    }
    AddCylinderBetween(builder, {0.0f, 1.4f, 0.95f}, {0.0f, 2.25f, 1.65f}, 0.5f, 0.36f, 7,
                       ModelPalette::Dragon);
    // A ridge of spikes from the neck down the back.
    static const Vec3 kRidge[] = {{0.0f, 2.05f, 1.35f},
                                  {0.0f, 1.88f, 0.7f},
                                  {0.0f, 1.95f, 0.05f},
                                  {0.0f, 1.85f, -0.6f},
                                  {0.0f, 1.6f, -1.1f}};
    for (Vec3 spike : kRidge) {
        AddSpike(builder, spike + Vec3{0.0f, -0.1f, 0.0f}, spike + Vec3{0.0f, 0.3f, -0.12f}, 0.16f,
                 ModelPalette::DragonBelly);
    }
}

void BuildDragonHead(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.25f, 0.12f}, {0.8f, 0.6f, 0.72f}, ModelPalette::Dragon);
    builder.AddBox({0.0f, 0.14f, 0.7f}, {0.62f, 0.36f, 0.6f}, ModelPalette::Dragon);
    builder.AddBox({0.0f, -0.08f, 0.58f}, {0.56f, 0.16f, 0.66f}, ModelPalette::DragonBelly);
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 0.15f, 0.33f, 0.98f}, {0.1f, 0.06f, 0.06f}, ModelPalette::DragonDark);
        builder.AddBox({side * 0.33f, 0.38f, 0.42f}, {0.16f, 0.16f, 0.16f}, ModelPalette::EnemyEye);
        builder.AddBox({side * 0.34f, 0.38f, 0.5f}, {0.15f, 0.13f, 0.04f}, ModelPalette::Eye);
        AddSpike(builder, {side * 0.25f, 0.5f, -0.05f}, {side * 0.38f, 0.9f, -0.45f}, 0.11f,
                 ModelPalette::Bone);
        AddSpike(builder, {side * 0.2f, 0.0f, 0.92f}, {side * 0.2f, -0.1f, 0.94f}, 0.04f,
                 ModelPalette::White);
    }
}

void BuildDragonWing(MeshBuilder& builder, float side) {
    // Drawn for the right side in the xy plane, swept back a little; the left side mirrors x.
    Mat4 frame = At(Vec3::Zero(), {0.0f, side * 20.0f, 0.0f});
    auto mirrored = [side](Vec2 p) { return Vec2{p.x * side, p.y}; };
    auto point = [&](Vec2 p) { return Vec3{p.x * side, p.y, 0.0f}; };
    const Vec2 wrist{1.1f, 1.2f};
    const Vec2 tips[] = {{2.3f, 1.1f}, {2.1f, 0.25f}, {1.3f, -0.3f}};
    builder.SetTransform(frame);
    AddPrism(builder, {mirrored({0.0f, 0.0f}), mirrored(wrist), mirrored(tips[1]), mirrored(tips[2])}, 0.05f,
             ModelPalette::Wing, ModelPalette::DragonDark);
    AddPrism(builder, {mirrored(wrist), mirrored(tips[0]), mirrored(tips[1])}, 0.05f,
             Shade(ModelPalette::Wing, 0.9f), ModelPalette::DragonDark);
    AddCylinderBetween(builder, Vec3::Zero(), point(wrist), 0.12f, 0.08f, 5, ModelPalette::DragonDark, frame);
    for (Vec2 tip : tips) {
        AddCylinderBetween(builder, point(wrist), point(tip), 0.06f, 0.03f, 4, ModelPalette::DragonDark,
                           frame);
    }
    AddCylinderBetween(builder, point(wrist), point(wrist) + Vec3{-0.05f * side, 0.25f, 0.0f}, 0.06f, 0.0f, 4,
                       ModelPalette::Bone, frame);
    builder.ResetTransform();
}

void BuildDragonTail(MeshBuilder& builder) {
    const Vec3 joints[] = {
        {0.0f, 0.0f, 0.0f}, {0.0f, -0.3f, -0.85f}, {0.0f, -0.38f, -1.65f}, {0.0f, -0.2f, -2.3f}};
    const float radii[] = {0.42f, 0.3f, 0.18f, 0.07f};
    for (int i = 0; i < 3; ++i) {
        AddCylinderBetween(builder, joints[i], joints[i + 1], radii[i], radii[i + 1], 6,
                           ModelPalette::Dragon);
        Vec3 ridge = (joints[i] + joints[i + 1]) * 0.5f + Vec3{0.0f, (radii[i] + radii[i + 1]) * 0.45f, 0.0f};
        AddSpike(builder, ridge, ridge + Vec3{0.0f, 0.22f, -0.1f}, 0.1f, ModelPalette::DragonBelly);
    }
    // The spade at the tip, lying flat.
    builder.SetTransform(At(joints[3], {90.0f, 0.0f, 0.0f}));
    AddPrism(builder, {{0.0f, 0.12f}, {0.32f, -0.2f}, {0.0f, -0.55f}, {-0.32f, -0.2f}}, 0.06f,
             ModelPalette::DragonDark);
    builder.ResetTransform();
}

}  // namespace isles
