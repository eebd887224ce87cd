#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace isles {

// The physics queries and settings of the current world (World::Current()), for code that has no
// world at hand. Without a current world they log an error and find nothing.
class Physics {
public:
    static std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(
        Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> SphereCastAll(
        Vec3 origin, float radius, Vec3 direction, float maxDistance = kUnlimited,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
};

}  // namespace isles
