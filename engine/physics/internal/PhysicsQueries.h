#pragma once

#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/QueryGeometry.h"

class btCollisionObject;

namespace isles::detail {

class PhysicsEngine;
struct ColliderRecord;

// Ray casts, sphere sweeps and overlap tests over the colliders of one physics world. The
// broadphase picks the candidates; each candidate collider is then tested exactly (primitives
// with closed formulas, hulls and meshes through Bullet).
class PhysicsQueries {
public:
    // Longer casts are cut to this length.
    static constexpr float kLongestCast = 100000.0f;

    explicit PhysicsQueries(PhysicsEngine& engine);

    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          std::uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                         QueryTriggerInteraction triggers);

private:
    // The colliders whose boxes, grown by radius, the segment crosses.
    void AlongSegment(Vec3 from, Vec3 to, float radius, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers);
    void InsideBox(Vec3 low, Vec3 high, std::uint32_t layerMask, QueryTriggerInteraction triggers);
    void Keep(std::uint32_t layerMask, QueryTriggerInteraction triggers);

    std::optional<SurfaceHit> RayAgainst(const ColliderRecord& collider, Vec3 origin, Vec3 direction,
                                         float maxDistance) const;
    std::optional<SurfaceHit> SweepAgainst(const ColliderRecord& collider, Vec3 origin, float radius,
                                           Vec3 direction, float maxDistance) const;
    // The point of the collider nearest to center when the collider is within radius of it.
    std::optional<Vec3> OverlapAgainst(const ColliderRecord& collider, Vec3 center, float radius) const;

    PhysicsEngine& _engine;
    std::vector<const btCollisionObject*> _objects;
    std::vector<ColliderRecord*> _candidates;
};

}  // namespace isles::detail
