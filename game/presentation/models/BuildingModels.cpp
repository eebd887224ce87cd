#include "game/presentation/models/BuildingModels.h"

#include <algorithm>
#include <cmath>

#include "game/presentation/models/ModelPalette.h"
#include "game/presentation/models/ModelShapes.h"

namespace isles {

namespace {

constexpr float kTau = 6.28318530718f;

// A gable roof resting on height, its ridge along z: halfWidth out to each side, rising by rise,
// depth long. The gable ends take the wall colour.
void AddGableRoof(MeshBuilder& builder, float height, float halfWidth, float rise, float depth, Color gable) {
    builder.SetTransform(At({0.0f, height, 0.0f}));
    AddPrism(builder, {{-halfWidth, 0.0f}, {halfWidth, 0.0f}, {0.0f, rise}}, depth, gable,
             ModelPalette::Roof);
    builder.ResetTransform();
}

// A square window of glass in a wooden frame, centred at center on a wall that faces +z.
void AddWindow(MeshBuilder& builder, Vec3 center, float size) {
    builder.AddBox(center, {size + 0.1f, size + 0.1f, 0.05f}, ModelPalette::Beam);
    builder.AddBox(center + Vec3{0.0f, 0.0f, 0.02f}, {size, size, 0.05f}, ModelPalette::Window);
}

// A plank door in a frame, standing at bottom on a wall that faces +z.
void AddDoor(MeshBuilder& builder, Vec3 bottom, float width, float height) {
    builder.AddBox(bottom + Vec3{0.0f, height * 0.5f, 0.0f}, {width + 0.12f, height + 0.06f, 0.05f},
                   ModelPalette::Beam);
    builder.AddBox(bottom + Vec3{0.0f, height * 0.5f - 0.02f, 0.02f}, {width, height - 0.04f, 0.05f},
                   ModelPalette::Plank);
    builder.AddBox(bottom + Vec3{width * 0.3f, height * 0.5f, 0.05f}, {0.06f, 0.06f, 0.04f},
                   ModelPalette::Gold);
}

void BuildHut(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.1f, 0.0f}, {3.0f, 0.2f, 2.8f}, ModelPalette::StoneDark);
    builder.AddBox({0.0f, 1.0f, 0.0f}, {2.6f, 1.6f, 2.4f}, ModelPalette::Plank);
    // Log courses.
    for (float y : {0.55f, 1.05f, 1.55f}) {
        builder.AddBox({0.0f, y, 0.0f}, {2.68f, 0.08f, 2.48f}, ModelPalette::Beam);
    }
    AddGableRoof(builder, 1.8f, 1.75f, 1.2f, 2.9f, ModelPalette::Plank);
    AddDoor(builder, {-0.4f, 0.2f, 1.21f}, 0.6f, 1.1f);
    AddWindow(builder, {0.65f, 1.15f, 1.21f}, 0.4f);
}

void BuildCottage(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.15f, 0.0f}, {3.6f, 0.3f, 3.2f}, ModelPalette::StoneDark);
    builder.AddBox({0.0f, 1.3f, 0.0f}, {3.2f, 2.0f, 2.8f}, ModelPalette::Wall);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            builder.AddBox({x * 1.6f, 1.3f, z * 1.4f}, {0.18f, 2.0f, 0.18f}, ModelPalette::Beam);
        }
    }
    builder.AddBox({0.0f, 2.25f, 0.0f}, {3.3f, 0.14f, 2.9f}, ModelPalette::Beam);
    builder.AddBox({1.0f, 3.1f, -0.5f}, {0.45f, 1.4f, 0.45f}, ModelPalette::StoneDark);
    AddGableRoof(builder, 2.3f, 2.0f, 1.5f, 3.3f, ModelPalette::Wall);
    AddDoor(builder, {0.0f, 0.3f, 1.41f}, 0.7f, 1.3f);
    for (float x : {-1.0f, 1.0f}) {
        AddWindow(builder, {x * 0.95f, 1.4f, 1.41f}, 0.5f);
    }
}

void BuildManor(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.15f, 0.0f}, {4.2f, 0.3f, 3.6f}, ModelPalette::StoneDark);
    builder.AddBox({0.0f, 1.15f, 0.0f}, {3.8f, 1.7f, 3.2f}, ModelPalette::Wall);
    builder.AddBox({0.0f, 2.05f, 0.0f}, {4.1f, 0.14f, 3.5f}, ModelPalette::Beam);
    builder.AddBox({0.0f, 2.75f, 0.0f}, {4.0f, 1.3f, 3.4f}, ModelPalette::Wall);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            builder.AddBox({x * 1.92f, 1.15f, z * 1.62f}, {0.18f, 1.7f, 0.18f}, ModelPalette::Beam);
            builder.AddBox({x * 2.0f, 2.75f, z * 1.7f}, {0.16f, 1.3f, 0.16f}, ModelPalette::Beam);
        }
    }
    builder.AddBox({-1.2f, 4.4f, -0.6f}, {0.5f, 1.6f, 0.5f}, ModelPalette::StoneDark);
    AddGableRoof(builder, 3.4f, 2.4f, 1.7f, 3.8f, ModelPalette::Wall);
    AddDoor(builder, {0.0f, 0.3f, 1.61f}, 0.8f, 1.35f);
    for (float x : {-1.0f, 1.0f}) {
        AddWindow(builder, {x * 1.25f, 1.25f, 1.61f}, 0.55f);
    }
    for (float x : {-1.2f, 0.0f, 1.2f}) {
        AddWindow(builder, {x, 2.8f, 1.71f}, 0.5f);
    }
    // Flower boxes under the ground-floor windows.
    for (float x : {-1.0f, 1.0f}) {
        builder.AddBox({x * 1.25f, 0.86f, 1.72f}, {0.7f, 0.14f, 0.2f}, ModelPalette::Plank);
        for (float dx : {-0.2f, 0.0f, 0.2f}) {
            builder.AddBox({x * 1.25f + dx, 0.98f, 1.72f}, {0.12f, 0.1f, 0.12f},
                           dx == 0.0f ? ModelPalette::PetalYellow : ModelPalette::PetalPink);
        }
    }
}

// A ring of trapezoid stones around center in the xy plane.
void AddStoneRing(MeshBuilder& builder, Vec3 center, float inner, float outer, float depth, int stones) {
    for (int i = 0; i < stones; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(stones);
        float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(stones);
        auto at = [](float radius, float angle) {
            return Vec2{radius * std::cos(angle), radius * std::sin(angle)};
        };
        builder.SetTransform(At(center));
        Color color = i % 2 == 0 ? ModelPalette::PortalStone : Shade(ModelPalette::PortalStone, 0.88f);
        AddPrism(builder, {at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)}, depth, color);
    }
    builder.ResetTransform();
}

}  // namespace

void BuildBuildSite(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.05f, 0.0f}, {3.4f, 0.1f, 3.4f}, ModelPalette::Dirt);
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            builder.AddBox({x * 1.6f, 0.4f, z * 1.6f}, {0.14f, 0.8f, 0.14f}, ModelPalette::Plank);
            builder.AddBox({x * 1.6f, 0.82f, z * 1.6f}, {0.18f, 0.06f, 0.18f}, ModelPalette::Berry);
        }
    }
    for (int i = 0; i < 3; ++i) {
        float y = 0.15f + 0.1f * static_cast<float>(i);
        builder.SetTransform(At({0.5f, y, -0.5f}, {0.0f, 12.0f * static_cast<float>(i) - 8.0f, 0.0f}));
        builder.AddBox(Vec3::Zero(), {1.5f, 0.1f, 0.28f},
                       i % 2 == 0 ? ModelPalette::Plank : ModelPalette::CutWood);
        builder.SetTransform(At({0.5f, y, -0.05f}, {0.0f, 8.0f - 10.0f * static_cast<float>(i), 0.0f}));
        builder.AddBox(Vec3::Zero(), {1.4f, 0.1f, 0.28f},
                       i % 2 == 0 ? ModelPalette::CutWood : ModelPalette::Plank);
    }
    builder.ResetTransform();
    builder.AddRock({-0.8f, 0.22f, 0.6f}, {0.32f, 0.22f, 0.3f}, 0.16f, 500u, ModelPalette::Stone);
    builder.AddRock({-0.35f, 0.16f, 0.85f}, {0.22f, 0.16f, 0.2f}, 0.16f, 501u, ModelPalette::StoneDark);
}

void BuildHouse(MeshBuilder& builder, int level) {
    switch (std::clamp(level, 1, kHouseLevels)) {
        case 1:
            BuildHut(builder);
            break;
        case 2:
            BuildCottage(builder);
            break;
        default:
            BuildManor(builder);
            break;
    }
}

void BuildCannonBase(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.14f, 0.0f}, {1.3f, 0.2f, 1.9f}, ModelPalette::Plank);
    for (float side : {-1.0f, 1.0f}) {
        // The side cheeks, drawn side-on in the zy plane.
        builder.SetTransform(At({side * 0.52f, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f}));
        AddPrism(builder, {{-0.85f, 0.22f}, {0.8f, 0.22f}, {0.55f, 0.8f}, {0.05f, 1.12f}, {-0.6f, 0.95f}},
                 0.18f, ModelPalette::Plank, ModelPalette::Beam);
        builder.ResetTransform();
        builder.AddBox({side * 0.52f, 1.0f, 0.0f}, {0.22f, 0.12f, 0.3f}, ModelPalette::Iron);
        for (float z : {-0.6f, 0.6f}) {
            Vec3 hub{side * 0.78f, 0.36f, z};
            AddCylinderBetween(builder, hub - Vec3{0.08f, 0.0f, 0.0f}, hub + Vec3{0.08f, 0.0f, 0.0f}, 0.36f,
                               0.36f, 8, ModelPalette::Beam);
            AddCylinderBetween(builder, hub - Vec3{0.11f, 0.0f, 0.0f}, hub + Vec3{0.11f, 0.0f, 0.0f}, 0.12f,
                               0.12f, 6, ModelPalette::Iron);
        }
    }
    builder.ResetTransform();
}

void BuildCannonBarrel(MeshBuilder& builder) {
    AddCylinderBetween(builder, {0.0f, 0.0f, -0.7f}, {0.0f, 0.0f, 1.25f}, 0.42f, 0.33f, 8,
                       ModelPalette::CannonIron);
    AddCylinderBetween(builder, {0.0f, 0.0f, 1.2f}, {0.0f, 0.0f, 1.42f}, 0.42f, 0.4f, 8, ModelPalette::Gold);
    AddCylinderBetween(builder, {0.0f, 0.0f, 1.4f}, {0.0f, 0.0f, 1.43f}, 0.27f, 0.27f, 8, ModelPalette::Eye);
    for (float z : {-0.5f, 0.35f}) {
        float radius = 0.42f - 0.09f * (z + 0.7f) / 1.95f + 0.03f;
        AddCylinderBetween(builder, {0.0f, 0.0f, z}, {0.0f, 0.0f, z + 0.12f}, radius, radius, 8,
                           ModelPalette::Gold);
    }
    builder.AddSphere({0.0f, 0.0f, -0.78f}, 0.24f, 3, 6, ModelPalette::CannonIron);
    AddCylinderBetween(builder, {-0.58f, 0.0f, 0.0f}, {0.58f, 0.0f, 0.0f}, 0.1f, 0.1f, 6,
                       ModelPalette::CannonIron);
}

void BuildTower(MeshBuilder& builder) {
    // Turned so that flat sides, not corners, face the four directions (door, windows).
    builder.SetTransform(At(Vec3::Zero(), {0.0f, 22.5f, 0.0f}));
    builder.AddCylinder({0, 0, 0}, 1.95f, 1.85f, 0.4f, 8, ModelPalette::StoneDark);
    builder.AddCylinder({0.0f, 0.4f, 0.0f}, 1.6f, 1.4f, 4.7f, 8, ModelPalette::TowerStone);
    for (float y : {1.8f, 3.5f}) {
        float radius = 1.6f - 0.2f * (y - 0.4f) / 4.7f + 0.05f;
        builder.AddCylinder({0.0f, y, 0.0f}, radius, radius, 0.16f, 8, ModelPalette::StoneDark);
    }
    builder.AddCylinder({0.0f, 5.0f, 0.0f}, 1.45f, 1.95f, 0.4f, 8, ModelPalette::StoneDark);
    constexpr int kMerlons = 8;
    for (int i = 0; i < kMerlons; ++i) {
        float angle = kTau * (static_cast<float>(i) + 0.5f) / kMerlons;
        float yaw = 90.0f - angle * 360.0f / kTau;
        builder.SetTransform(At({1.72f * std::cos(angle), 5.6f, 1.72f * std::sin(angle)}, {0.0f, yaw, 0.0f}));
        builder.AddBox(Vec3::Zero(), {0.6f, 0.42f, 0.32f}, ModelPalette::TowerStone);
    }
    builder.ResetTransform();
    AddDoor(builder, {0.0f, 0.4f, 1.45f}, 0.8f, 1.4f);
    builder.AddBox({0.0f, 3.0f, 1.38f}, {0.4f, 0.6f, 0.1f}, ModelPalette::Window);
    builder.AddBox({1.4f, 2.6f, 0.0f}, {0.1f, 0.6f, 0.4f}, ModelPalette::Window);
    builder.AddBox({-1.4f, 2.6f, 0.0f}, {0.1f, 0.6f, 0.4f}, ModelPalette::Window);
    builder.AddCylinder({0.0f, 5.4f, -1.45f}, 0.05f, 0.05f, 1.7f, 5, ModelPalette::Beam);
    builder.SetTransform(At({0.0f, 6.6f, -1.45f}));
    AddPrism(builder, {{0.04f, 0.0f}, {0.85f, 0.25f}, {0.04f, 0.5f}}, 0.04f, ModelPalette::Flag);
    builder.ResetTransform();
}

void BuildPortalFrame(MeshBuilder& builder) {
    builder.AddBox({0.0f, 0.12f, 0.0f}, {2.8f, 0.24f, 1.0f}, ModelPalette::StoneDark);
    for (float side : {-1.0f, 1.0f}) {
        builder.AddBox({side * 1.3f, 0.45f, 0.0f}, {0.55f, 0.5f, 0.65f}, ModelPalette::PortalStone);
    }
    AddStoneRing(builder, {0.0f, 1.75f, 0.0f}, 1.22f, 1.55f, 0.45f, 12);
    builder.SetTransform(At({0.0f, 3.3f, 0.0f}));
    AddPrism(builder, {{0.0f, -0.32f}, {0.24f, 0.0f}, {0.0f, 0.34f}, {-0.24f, 0.0f}}, 0.55f,
             ModelPalette::PortalGlow, Shade(ModelPalette::PortalGlow, 1.2f));
    builder.ResetTransform();
}

void BuildPortalSwirl(MeshBuilder& builder) {
    const Color middle{0.82f, 0.58f, 1.0f};
    AddCylinderBetween(builder, {0.0f, 0.0f, -0.03f}, {0.0f, 0.0f, 0.03f}, 1.24f, 1.24f, 12,
                       ModelPalette::PortalGlow);
    AddCylinderBetween(builder, {0.0f, 0.0f, -0.05f}, {0.0f, 0.0f, 0.05f}, 0.8f, 0.8f, 10, middle);
    AddCylinderBetween(builder, {0.0f, 0.0f, -0.07f}, {0.0f, 0.0f, 0.07f}, 0.38f, 0.38f, 8,
                       ModelPalette::PortalCore);
    // Three curved arms make the turning visible.
    for (int arm = 0; arm < 3; ++arm) {
        float a = kTau * static_cast<float>(arm) / 3.0f;
        auto at = [](float radius, float angle) {
            return Vec2{radius * std::cos(angle), radius * std::sin(angle)};
        };
        AddPrism(builder, {at(0.3f, a), at(1.18f, a + 0.55f), at(1.1f, a + 0.95f)}, 0.12f,
                 Shade(middle, 1.15f));
    }
}

}  // namespace isles
