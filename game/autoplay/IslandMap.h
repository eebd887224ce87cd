#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace isles {

class GameObject;
class Scene;
class Transform;

// A point on the ground plane: a world position's x and z.
inline Vec2 Flat(Vec3 world) {
    return {world.x, world.z};
}

// One island as seen from above: the box of its volume on the island layer.
struct Island {
    // The island's object (the volume's parent when it has one).
    std::string name;
    const GameObject* object = nullptr;
    Vec2 min;
    Vec2 max;

    Vec2 Centre() const { return (min + max) * 0.5f; }
    // Whether p lies on the island, at least margin inside its edge (a negative margin reaches
    // past the edge).
    bool Contains(Vec2 p, float margin = 0.0f) const;
    // The point of the island nearest to p, at least margin inside its edge.
    Vec2 Clamp(Vec2 p, float margin) const;
};

// Something solid (or a portal) the character walks around: a circle on the ground that already
// holds the character's own width.
struct Obstacle {
    Vec2 centre;
    float radius = 0.0f;
    const GameObject* object = nullptr;
};

// The islands of a scene and what stands on them, read for walking from place to place: which
// island a point is on, and which way to head towards a point without running into a house, a
// tree, a cannon or a portal, or off the island's edge.
class IslandMap {
public:
    // Reads the islands and the obstacles of scene as they are now.
    void Read(const Scene& scene);

    const std::vector<Island>& Islands() const { return _islands; }
    const std::vector<Obstacle>& Obstacles() const { return _obstacles; }
    // The island p is on (margin as in Island::Contains), or nullptr over the water.
    const Island* IslandAt(Vec2 p, float margin = 0.0f) const;
    // The island a transform names or stands on (a cannon's target island), or nullptr.
    const Island* IslandOf(const Transform& transform) const;
    // The obstacle circle of an object's own colliders, or nullptr when it is none.
    const Obstacle* ObstacleOf(const GameObject& object) const;
    // Whether p lies within an obstacle's circle.
    bool Blocked(Vec2 p) const;
    // How far the solid colliders of an object reach out from its position, seen from above.
    static float RadiusOf(const GameObject& object);

    // The unit direction to walk in from `from` towards `to` on island: straight when the way is
    // clear, else along the near side of the first obstacle in the way. Obstacles that belong to
    // `goal` (or hold `to`) are not in the way. Never towards the island's edge past margin.
    Vec2 Heading(Vec2 from, Vec2 to, const GameObject* goal, const Island* island) const;

private:
    std::vector<Island> _islands;
    std::vector<Obstacle> _obstacles;
};

}  // namespace isles
