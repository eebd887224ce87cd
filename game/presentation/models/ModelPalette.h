#pragma once

#include "engine/core/Math.h"

namespace isles {

// The colours every game model is painted with: bright, slightly warm and few, so that each kind
// of thing reads at a glance from high above on a small screen. Kept in one place so that pieces,
// the deposits they come from and the counters showing them agree.
struct ModelPalette {
    // Islands and their decoration.
    static constexpr Color Grass{0.38f, 0.62f, 0.26f};
    static constexpr Color Earth{0.62f, 0.44f, 0.30f};
    static constexpr Color Cliff{0.70f, 0.58f, 0.46f};
    static constexpr Color Leaf{0.22f, 0.62f, 0.30f};
    static constexpr Color LeafLight{0.36f, 0.74f, 0.30f};
    static constexpr Color Berry{0.92f, 0.22f, 0.28f};
    static constexpr Color Petal{1.00f, 1.00f, 1.00f};
    static constexpr Color PetalPink{1.00f, 0.55f, 0.75f};
    static constexpr Color PetalYellow{1.00f, 0.85f, 0.25f};
    static constexpr Color Pebble{0.66f, 0.66f, 0.70f};

    // Resources.
    static constexpr Color Bark{0.55f, 0.35f, 0.20f};
    static constexpr Color CutWood{0.95f, 0.80f, 0.55f};
    static constexpr Color Stone{0.60f, 0.62f, 0.68f};
    static constexpr Color StoneDark{0.48f, 0.50f, 0.56f};
    static constexpr Color CoalRock{0.52f, 0.46f, 0.42f};
    static constexpr Color Coal{0.16f, 0.16f, 0.20f};

    // People.
    static constexpr Color Skin{1.00f, 0.80f, 0.62f};
    static constexpr Color Hair{0.45f, 0.26f, 0.12f};
    static constexpr Color Shirt{0.25f, 0.52f, 0.95f};
    static constexpr Color Trousers{0.30f, 0.30f, 0.46f};
    static constexpr Color Boot{0.38f, 0.24f, 0.14f};
    static constexpr Color Leather{0.60f, 0.38f, 0.20f};
    static constexpr Color Eye{0.10f, 0.10f, 0.14f};
    static constexpr Color White{1.00f, 1.00f, 1.00f};
    static constexpr Color Gold{1.00f, 0.80f, 0.20f};
    static constexpr Color Iron{0.74f, 0.77f, 0.82f};
    static constexpr Color Steel{0.90f, 0.93f, 0.96f};
    static constexpr Color WoodHead{0.82f, 0.62f, 0.38f};
    static constexpr Color Dress{1.00f, 0.52f, 0.72f};
    static constexpr Color BlondHair{1.00f, 0.86f, 0.38f};

    // Enemies.
    static constexpr Color Goblin{0.62f, 0.46f, 0.85f};
    static constexpr Color GoblinDark{0.46f, 0.32f, 0.66f};
    static constexpr Color Bone{0.98f, 0.95f, 0.85f};
    static constexpr Color EnemyEye{1.00f, 0.90f, 0.20f};
    static constexpr Color Dragon{0.90f, 0.25f, 0.20f};
    static constexpr Color DragonDark{0.68f, 0.15f, 0.16f};
    static constexpr Color DragonBelly{1.00f, 0.78f, 0.32f};
    static constexpr Color Wing{1.00f, 0.55f, 0.25f};

    // Buildings.
    static constexpr Color Wall{0.98f, 0.90f, 0.72f};
    static constexpr Color Plank{0.72f, 0.50f, 0.30f};
    static constexpr Color Beam{0.52f, 0.33f, 0.20f};
    static constexpr Color Roof{0.90f, 0.36f, 0.26f};
    static constexpr Color Window{0.55f, 0.82f, 1.00f};
    static constexpr Color Dirt{0.72f, 0.55f, 0.38f};
    static constexpr Color TowerStone{0.88f, 0.85f, 0.80f};
    static constexpr Color Flag{1.00f, 0.45f, 0.65f};
    static constexpr Color CannonIron{0.30f, 0.32f, 0.38f};
    static constexpr Color PortalStone{0.58f, 0.60f, 0.72f};
    static constexpr Color PortalGlow{0.62f, 0.35f, 1.00f};
    static constexpr Color PortalCore{0.55f, 0.95f, 1.00f};
};

}  // namespace isles
