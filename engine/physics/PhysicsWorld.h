#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/RaycastHit.h"

namespace isles {

class Collider;

namespace detail {
class PhysicsEngine;
}

// Every layer, as a query mask.
inline constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};
// The layer that queries skip by default.
inline constexpr int kIgnoreRaycastLayer = 2;
// The mask queries use unless given another: every layer but "ignore raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
// A query without a distance limit.
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

// The rigid-body simulation of one world (Bullet underneath). It runs one step of the world's
// fixed length (0.02 s) each time the world calls FixedStep, after FixedUpdate: kinematic bodies
// follow their transforms, transforms moved by code teleport their dynamic bodies, the step runs,
// dynamic bodies move their transforms, and then contact callbacks are sent. The same input gives
// the same run on the same machine.
//
// Queries see colliders where the last step (or their entry into the world) left them, and cut
// casts longer than 100 000 units to that length.
class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world's physics, added on first use.
    static PhysicsWorld& Of(World& world);

    // Physics steps after the other systems' fixed steps (tweens driven by the physics step).
    int Order() const override { return 100; }
    void FixedStep(World& world) override;

    // Gravity in units per second squared; (0, -9.81, 0) to begin with.
    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);
    // Stops (or restarts) contacts between colliders of two layers; pairs touching now part.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Physics steps run so far.
    long long StepCount() const;

    // The nearest collider along a ray. Colliders the ray starts inside are passed through, and so
    // are the back faces of mesh colliders. An infinite distance means no limit.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider along a ray, once each (at its nearest point), nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider a sphere touches as it sweeps along direction, once each, nearest first.
    // Colliders the sphere overlaps where it starts come first, at distance 0, with the point of
    // theirs nearest to the sphere's centre.
    std::vector<RaycastHit> SphereCastAll(
        Vec3 origin, float radius, Vec3 direction, float maxDistance = kUnlimited,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider touching or inside a sphere, in the order of their instance ids. A concave mesh
    // is a surface: a sphere wholly inside it does not touch it.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                         std::uint32_t layerMask = kDefaultRaycastLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // The simulation itself, for the engine's physics components.
    detail::PhysicsEngine& Engine() { return *_engine; }

private:
    std::unique_ptr<detail::PhysicsEngine> _engine;
};

}  // namespace isles
