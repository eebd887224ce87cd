#include "engine/physics/Physics.h"

#include "engine/core/Log.h"

namespace isles {

namespace {

// The current world's physics, or nullptr (logged) when no world exists.
PhysicsWorld* CurrentPhysics(const char* call) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics.{} needs a running world; there is none.", call);
        return nullptr;
    }
    return &PhysicsWorld::Of(*world);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics("Raycast");
    return physics ? physics->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics("RaycastAll");
    return physics ? physics->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                   : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics("SphereCastAll");
    return physics ? physics->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers)
                   : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics("OverlapSphere");
    return physics ? physics->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* physics = CurrentPhysics("IgnoreLayerCollision")) {
        physics->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* physics = CurrentPhysics("GetIgnoreLayerCollision");
    return physics && physics->GetIgnoreLayerCollision(layerA, layerB);
}

Vec3 Physics::Gravity() {
    PhysicsWorld* physics = CurrentPhysics("Gravity");
    return physics ? physics->Gravity() : Vec3{};
}

void Physics::SetGravity(Vec3 gravity) {
    if (PhysicsWorld* physics = CurrentPhysics("SetGravity")) {
        physics->SetGravity(gravity);
    }
}

}  // namespace isles
