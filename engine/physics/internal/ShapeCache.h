#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <map>
#include <memory>

namespace isles::detail {

// Shares primitive shapes between colliders of the same size: a scene of many equal pieces then
// uses one box or sphere for all of them, as a hand-written Bullet program would. Meshes are never
// shared here; the mesh collider shares its triangles itself.
class ShapeCache {
public:
    // A shape equal to the one given, shared with every other collider that has an equal one.
    std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> shape);

private:
    using Key = std::array<float, 6>;

    std::map<Key, std::weak_ptr<btCollisionShape>> _shapes;
};

}  // namespace isles::detail
