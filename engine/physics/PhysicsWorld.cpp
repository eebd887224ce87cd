#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEngine.h"
#include "engine/physics/internal/PhysicsQueries.h"

namespace isles {

PhysicsWorld::PhysicsWorld() : _engine(std::make_unique<detail::PhysicsEngine>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* physics = world.GetSystem<PhysicsWorld>()) {
        return *physics;
    }
    return *world.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::FixedStep(World& world) {
    _engine->Step(world.GetTime().fixedDeltaTime);
}

Vec3 PhysicsWorld::Gravity() const {
    return _engine->Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _engine->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (_engine->Matrix().Ignore(layerA, layerB, ignore)) {
        _engine->RefilterPairs(!ignore);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return _engine->Matrix().IsIgnored(layerA, layerB);
}

long long PhysicsWorld::StepCount() const {
    return _engine->StepCount();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return detail::PhysicsQueries(*_engine).Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return detail::PhysicsQueries(*_engine).RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    return detail::PhysicsQueries(*_engine).SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                                          triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    return detail::PhysicsQueries(*_engine).OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace isles
