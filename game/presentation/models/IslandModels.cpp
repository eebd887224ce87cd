#include "game/presentation/models/IslandModels.h"

#include <cmath>
#include <span>

#include "engine/core/Random.h"
#include "game/presentation/models/ModelPalette.h"
#include "game/presentation/models/ModelShapes.h"

namespace isles {

namespace {
constexpr float kTau = 6.28318530718f;
}  // namespace

void BuildIsland(MeshBuilder& builder, float radius, float depth, std::uint32_t seed) {
    // Rings from the grass edge down to the tip. The steep, sunlit cliff band under the grass is
    // what shows the island's edge to a camera looking down at it; the underside below tapers away.
    struct Ring {
        float y;
        float scale;
        float twist;
    };
    const Ring lip{-0.3f, 1.0f, 0.0f};
    const Ring cliff{-1.4f, 0.95f, 0.04f};
    const Ring under{-depth * 0.6f, 0.6f, 0.12f};
    const int segments = 14 + static_cast<int>(radius / 2.0f);
    Random random(seed);
    std::vector<float> rim(static_cast<std::size_t>(segments));
    for (float& r : rim) {
        r = radius * random.Range(0.93f, 1.03f);
    }
    auto point = [&](int i, const Ring& ring) {
        float angle = kTau * static_cast<float>(i % segments) / static_cast<float>(segments) + ring.twist;
        float r = rim[static_cast<std::size_t>(i % segments)] * ring.scale;
        return Vec3{r * std::cos(angle), ring.y, r * std::sin(angle)};
    };
    const Ring top{0.0f, 1.0f, 0.0f};
    const Ring inner{0.0f, 0.55f, 0.0f};
    const Vec3 center{0, 0, 0};
    const Vec3 tip{0.0f, -depth, 0.0f};
    for (int i = 0; i < segments; ++i) {
        int j = i + 1;
        // Grass in gently varied shades, so the top reads as facets rather than stripes.
        auto grass = [&] { return Shade(ModelPalette::Grass, random.Range(0.95f, 1.03f)); };
        builder.AddTriangle(center, point(j, inner), point(i, inner), grass());
        builder.AddTriangle(point(i, inner), point(j, inner), point(j, top), grass());
        builder.AddTriangle(point(i, inner), point(j, top), point(i, top), grass());
        builder.AddQuad(point(i, lip), point(i, top), point(j, top), point(j, lip),
                        Shade(ModelPalette::Grass, 0.8f));
        float shade = i % 2 == 0 ? 1.0f : 0.9f;
        builder.AddQuad(point(i, cliff), point(i, lip), point(j, lip), point(j, cliff),
                        Shade(ModelPalette::Cliff, shade));
        builder.AddQuad(point(i, under), point(i, cliff), point(j, cliff), point(j, under),
                        Shade(ModelPalette::Earth, shade));
        builder.AddTriangle(tip, point(i, under), point(j, under), Shade(ModelPalette::Earth, 1.9f - shade));
    }
    // Boulders half sunk into the underside break up its cone.
    int boulders = 2 + static_cast<int>(radius / 4.0f);
    for (int i = 0; i < boulders; ++i) {
        float angle =
            kTau * (static_cast<float>(i) + random.Range(0.0f, 0.6f)) / static_cast<float>(boulders);
        float along = random.Range(0.45f, 0.65f);
        float size = radius * random.Range(0.14f, 0.2f);
        float reach = radius * (1.0f - along) * 0.85f;
        Vec3 place{reach * std::cos(angle), -depth * along, reach * std::sin(angle)};
        builder.AddRock(place, {size, size * 0.8f, size}, 0.2f, seed + static_cast<std::uint32_t>(i) * 31u,
                        Shade(ModelPalette::Cliff, 0.85f));
    }
}

void BuildBush(MeshBuilder& builder, bool large) {
    struct Lump {
        Vec3 center;
        float radius;
    };
    static const Lump kSmall[] = {
        {{0.0f, 0.36f, 0.0f}, 0.40f}, {{0.28f, 0.24f, 0.1f}, 0.26f}, {{-0.24f, 0.22f, -0.12f}, 0.24f}};
    static const Lump kLarge[] = {{{0.0f, 0.55f, 0.0f}, 0.58f},
                                  {{0.48f, 0.36f, 0.12f}, 0.40f},
                                  {{-0.42f, 0.36f, -0.1f}, 0.42f},
                                  {{0.05f, 0.32f, -0.45f}, 0.36f}};
    std::uint32_t seed = large ? 40u : 20u;
    for (const Lump& lump : large ? std::span<const Lump>(kLarge) : std::span<const Lump>(kSmall)) {
        Color color = seed % 2 == 0 ? ModelPalette::Leaf : ModelPalette::LeafLight;
        builder.AddRock(lump.center, {lump.radius, lump.radius * 0.85f, lump.radius}, 0.12f, seed++, color);
    }
    if (large) {
        static const Vec3 kBerries[] = {
            {0.3f, 0.8f, 0.38f}, {-0.35f, 0.62f, 0.3f}, {0.62f, 0.5f, -0.1f}, {-0.1f, 0.95f, 0.3f}};
        for (Vec3 berry : kBerries) {
            builder.AddSphere(berry, 0.08f, 3, 5, ModelPalette::Berry);
        }
    }
}

void BuildFlowers(MeshBuilder& builder) {
    struct Flower {
        Vec3 base;
        float height;
        Color petals;
    };
    static const Flower kFlowers[] = {{{0.0f, 0.0f, 0.0f}, 0.42f, ModelPalette::Petal},
                                      {{0.28f, 0.0f, 0.16f}, 0.32f, ModelPalette::PetalPink},
                                      {{-0.22f, 0.0f, 0.22f}, 0.28f, ModelPalette::PetalYellow}};
    for (const Flower& flower : kFlowers) {
        builder.AddBox(flower.base + Vec3{0.0f, flower.height * 0.5f, 0.0f}, {0.04f, flower.height, 0.04f},
                       ModelPalette::Leaf);
        builder.AddBox(flower.base + Vec3{0.06f, flower.height * 0.35f, 0.0f}, {0.12f, 0.03f, 0.06f},
                       ModelPalette::LeafLight);
        Vec3 head = flower.base + Vec3{0.0f, flower.height, 0.0f};
        builder.AddCylinder(head, 0.13f, 0.15f, 0.05f, 5, flower.petals);
        builder.AddCylinder(head + Vec3{0.0f, 0.04f, 0.0f}, 0.06f, 0.05f, 0.04f, 5,
                            ModelPalette::PetalYellow);
    }
}

void BuildPebbles(MeshBuilder& builder) {
    struct Pebble {
        Vec3 center;
        Vec3 radii;
    };
    static const Pebble kPebbles[] = {{{0.0f, 0.06f, 0.0f}, {0.22f, 0.12f, 0.18f}},
                                      {{0.34f, 0.04f, 0.14f}, {0.14f, 0.08f, 0.12f}},
                                      {{-0.26f, 0.03f, 0.24f}, {0.12f, 0.07f, 0.1f}},
                                      {{-0.12f, 0.03f, -0.3f}, {0.1f, 0.06f, 0.12f}}};
    std::uint32_t seed = 60;
    for (const Pebble& pebble : kPebbles) {
        builder.AddRock(pebble.center, pebble.radii, 0.15f, seed++, ModelPalette::Pebble);
    }
}

void BuildGrassTuft(MeshBuilder& builder) {
    static const Vec3 kBlades[] = {{0.0f, 0.0f, 0.0f},
                                   {0.12f, 0.0f, 0.06f},
                                   {-0.1f, 0.0f, 0.08f},
                                   {0.04f, 0.0f, -0.12f},
                                   {-0.08f, 0.0f, -0.06f}};
    float lean = 0.0f;
    for (Vec3 blade : kBlades) {
        builder.SetTransform(At(blade, {lean, lean * 3.0f, lean * 0.7f}));
        builder.AddCylinder({0, 0, 0}, 0.05f, 0.0f, 0.3f + 0.04f * lean / 6.0f, 3,
                            lean > 6.0f ? ModelPalette::LeafLight : ModelPalette::Leaf);
        lean += 6.0f;
    }
    builder.ResetTransform();
}

}  // namespace isles
