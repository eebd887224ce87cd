#include "engine/physics/internal/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEngine.h"

namespace isles::detail {

namespace {

// How far Bullet casts start before (and end after) a collider's box, so that the box's own edge
// never decides a hit.
constexpr float kClipMargin = 0.01f;

// Normalises the direction and bounds the distance; false when there is nothing to cast.
bool PrepareCast(Vec3& direction, float& maxDistance) {
    float length = direction.Length();
    if (!(length > 1e-12f) || std::isnan(maxDistance) || maxDistance < 0.0f) {
        return false;
    }
    direction = direction / length;
    maxDistance = std::min(maxDistance, PhysicsQueries::kLongestCast);
    return true;
}

// Collects the Bullet objects whose boxes a segment crosses.
struct RayCandidates final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>& found;

    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : found(out) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BoxCandidates final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& found;
    explicit BoxCandidates(std::vector<const btCollisionObject*>& out) : found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct NearestRayHit final : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

struct NearestSweepHit final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal;
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit = true;
        return result.m_hitFraction;
    }
};

// The point of a triangle mesh nearest to a point, in the mesh's scaled local space.
struct NearestTriangle final : btTriangleCallback {
    Vec3 point;
    float bestDistance = std::numeric_limits<float>::infinity();
    Vec3 best;
    void processTriangle(btVector3* triangle, int, int) override {
        Vec3 closest =
            ClosestPointOnTriangle(point, FromBt(triangle[0]), FromBt(triangle[1]), FromBt(triangle[2]));
        float distance = Vec3::Distance(point, closest);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = closest;
        }
    }
};

btCollisionObject* OwnerOf(const ColliderRecord& record) {
    return record.object ? record.object.get() : record.body->body.get();
}

struct Capsule {
    Vec3 a;
    Vec3 b;
    float radius;
};

Capsule CapsuleOf(const btCollisionShape& shape, const btTransform& pose) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    return {FromBt(pose * -half), FromBt(pose * half), capsule.getRadius()};
}

Vec3 HalfExtentsOf(const btCollisionShape& shape) {
    return FromBt(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
}

float SphereRadiusOf(const btCollisionShape& shape) {
    return static_cast<const btSphereShape&>(shape).getRadius();
}

bool NearerHit(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->InstanceId() < b.collider->InstanceId();
}

}  // namespace

PhysicsQueries::PhysicsQueries(PhysicsEngine& engine) : _engine(engine) {}

void PhysicsQueries::Keep(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    _candidates.clear();
    std::vector<ColliderRecord*> colliders;
    for (const btCollisionObject* object : _objects) {
        colliders.clear();
        _engine.CollidersOf(*object, colliders);
        for (ColliderRecord* collider : colliders) {
            int layer = collider->component->GetGameObject()->Layer();
            bool layerWanted = (layerMask >> layer) & 1u;
            bool triggerWanted = !collider->trigger || triggers == QueryTriggerInteraction::Collide;
            if (collider->shape && layerWanted && triggerWanted) {
                _candidates.push_back(collider);
            }
        }
    }
}

void PhysicsQueries::AlongSegment(Vec3 from, Vec3 to, float radius, std::uint32_t layerMask,
                                  QueryTriggerInteraction triggers) {
    _objects.clear();
    if (Vec3::Distance(from, to) < 1e-6f) {
        Vec3 reach(radius + 1e-3f, radius + 1e-3f, radius + 1e-3f);
        InsideBox(from - reach, from + reach, layerMask, triggers);
        return;
    }
    RayCandidates candidates(ToBt(from), ToBt(to), _objects);
    btVector3 grow(radius, radius, radius);
    _engine.Dynamics().getBroadphase()->rayTest(ToBt(from), ToBt(to), candidates, -grow, grow);
    Keep(layerMask, triggers);
}

void PhysicsQueries::InsideBox(Vec3 low, Vec3 high, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) {
    _objects.clear();
    BoxCandidates candidates(_objects);
    _engine.Dynamics().getBroadphase()->aabbTest(ToBt(low), ToBt(high), candidates);
    Keep(layerMask, triggers);
}

std::optional<SurfaceHit> PhysicsQueries::RayAgainst(const ColliderRecord& collider, Vec3 origin,
                                                     Vec3 direction, float maxDistance) const {
    const btCollisionShape& shape = *collider.shape;
    btTransform pose = _engine.ShapePose(collider);
    Vec3 center = FromBt(pose.getOrigin());
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(origin, direction, maxDistance, center, FromBt(pose.getRotation()),
                          HalfExtentsOf(shape));
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(origin, direction, maxDistance, center, SphereRadiusOf(shape));
        case CAPSULE_SHAPE_PROXYTYPE: {
            Capsule capsule = CapsuleOf(shape, pose);
            return RayCapsule(origin, direction, maxDistance, capsule.a, capsule.b, capsule.radius);
        }
        default:
            break;
    }
    btVector3 low;
    btVector3 high;
    shape.getAabb(pose, low, high);
    btVector3 margin(kClipMargin, kClipMargin, kClipMargin);
    float enter = 0.0f;
    float leave = 0.0f;
    if (!ClipRayToBox(origin, direction, maxDistance, FromBt(low - margin), FromBt(high + margin), enter,
                      leave)) {
        return std::nullopt;
    }
    if (shape.isConvex()) {
        btGjkEpaSolver2::sResults results;
        if (btGjkEpaSolver2::SignedDistance(ToBt(origin), 0.0f, static_cast<const btConvexShape*>(&shape),
                                            pose, results) < 0.0f) {
            return std::nullopt;
        }
    }
    float start = std::max(0.0f, enter - kClipMargin);
    float end = leave;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin + direction * start));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * end));
    NearestRayHit hit;
    // Rays pass through the back of mesh triangles, so a ray from inside a closed mesh leaves it.
    hit.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btCollisionWorld::rayTestSingle(from, to, OwnerOf(collider), &shape, pose, hit);
    if (!hit.hasHit()) {
        return std::nullopt;
    }
    float distance = start + hit.m_closestHitFraction * (end - start);
    return SurfaceHit{distance, FromBt(hit.normal.normalized())};
}

std::optional<SurfaceHit> PhysicsQueries::SweepAgainst(const ColliderRecord& collider, Vec3 origin,
                                                       float radius, Vec3 direction,
                                                       float maxDistance) const {
    if (radius < 1e-6f) {
        return RayAgainst(collider, origin, direction, maxDistance);
    }
    const btCollisionShape& shape = *collider.shape;
    btTransform pose = _engine.ShapePose(collider);
    Vec3 center = FromBt(pose.getOrigin());
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayRoundedBox(origin, direction, maxDistance, center, FromBt(pose.getRotation()),
                                 HalfExtentsOf(shape), radius);
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(origin, direction, maxDistance, center, SphereRadiusOf(shape) + radius);
        case CAPSULE_SHAPE_PROXYTYPE: {
            Capsule capsule = CapsuleOf(shape, pose);
            return RayCapsule(origin, direction, maxDistance, capsule.a, capsule.b, capsule.radius + radius);
        }
        default:
            break;
    }
    btVector3 low;
    btVector3 high;
    shape.getAabb(pose, low, high);
    btVector3 margin(radius + kClipMargin, radius + kClipMargin, radius + kClipMargin);
    float enter = 0.0f;
    float leave = 0.0f;
    if (!ClipRayToBox(origin, direction, maxDistance, FromBt(low - margin), FromBt(high + margin), enter,
                      leave)) {
        return std::nullopt;
    }
    float start = std::max(0.0f, enter - kClipMargin);
    float end = leave;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin + direction * start));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * end));
    NearestSweepHit hit;
    btCollisionWorld::objectQuerySingle(&sphere, from, to, OwnerOf(collider), &shape, pose, hit, 0.0f);
    if (!hit.hit) {
        return std::nullopt;
    }
    Vec3 normal = FromBt(hit.normal.normalized());
    // The surface met first faces the motion.
    if (Vec3::Dot(normal, direction) > 0.0f) {
        normal = -normal;
    }
    return SurfaceHit{start + hit.m_closestHitFraction * (end - start), normal};
}

std::optional<Vec3> PhysicsQueries::OverlapAgainst(const ColliderRecord& collider, Vec3 center,
                                                   float radius) const {
    const btCollisionShape& shape = *collider.shape;
    btTransform pose = _engine.ShapePose(collider);
    Vec3 shapeCenter = FromBt(pose.getOrigin());
    // Sphere-like shapes: the nearest point of a solid of the given radius around a core.
    auto roundCore = [&](Vec3 core, float coreRadius) -> std::optional<Vec3> {
        float distance = Vec3::Distance(center, core);
        if (distance > coreRadius + radius) {
            return std::nullopt;
        }
        return distance > coreRadius ? core + (center - core) * (coreRadius / distance) : center;
    };
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            Vec3 closest =
                ClosestPointOnBox(center, shapeCenter, FromBt(pose.getRotation()), HalfExtentsOf(shape));
            return Vec3::Distance(center, closest) <= radius ? std::optional<Vec3>(closest) : std::nullopt;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return roundCore(shapeCenter, SphereRadiusOf(shape));
        case CAPSULE_SHAPE_PROXYTYPE: {
            Capsule capsule = CapsuleOf(shape, pose);
            return roundCore(ClosestPointOnSegment(center, capsule.a, capsule.b), capsule.radius);
        }
        default:
            break;
    }
    if (shape.isConvex()) {
        btGjkEpaSolver2::sResults results;
        btScalar distance = btGjkEpaSolver2::SignedDistance(
            ToBt(center), 0.0f, static_cast<const btConvexShape*>(&shape), pose, results);
        if (distance < 0.0f) {
            return center;
        }
        return distance <= radius ? std::optional<Vec3>(FromBt(results.witnesses[0])) : std::nullopt;
    }
    if (shape.isConcave()) {
        NearestTriangle nearest;
        nearest.point = FromBt(pose.invXform(ToBt(center)));
        btVector3 reach(radius, radius, radius);
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, ToBt(nearest.point) - reach,
                                                                      ToBt(nearest.point) + reach);
        if (nearest.bestDistance <= radius) {
            return FromBt(pose * ToBt(nearest.best));
        }
    }
    return std::nullopt;
}

std::optional<RaycastHit> PhysicsQueries::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!PrepareCast(direction, maxDistance)) {
        return hits;
    }
    _engine.PrepareQueries();
    AlongSegment(origin, origin + direction * maxDistance, 0.0f, layerMask, triggers);
    for (ColliderRecord* collider : _candidates) {
        if (auto hit = RayAgainst(*collider, origin, direction, maxDistance)) {
            hits.push_back(
                {origin + direction * hit->distance, hit->normal, hit->distance, collider->component});
        }
    }
    std::sort(hits.begin(), hits.end(), NearerHit);
    return hits;
}

std::vector<RaycastHit> PhysicsQueries::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                      float maxDistance, std::uint32_t layerMask,
                                                      QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    radius = std::fabs(radius);
    if (std::isnan(radius) || !PrepareCast(direction, maxDistance)) {
        return hits;
    }
    _engine.PrepareQueries();
    AlongSegment(origin, origin + direction * maxDistance, radius, layerMask, triggers);
    for (ColliderRecord* collider : _candidates) {
        if (auto closest = OverlapAgainst(*collider, origin, radius)) {
            Vec3 normal = (origin - *closest).Normalized();
            if (normal.SqrLength() == 0.0f) {
                normal = -direction;
            }
            hits.push_back({*closest, normal, 0.0f, collider->component});
        } else if (auto hit = SweepAgainst(*collider, origin, radius, direction, maxDistance)) {
            Vec3 center = origin + direction * hit->distance;
            hits.push_back({center - hit->normal * radius, hit->normal, hit->distance, collider->component});
        }
    }
    std::sort(hits.begin(), hits.end(), NearerHit);
    return hits;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                     QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    radius = std::fabs(radius);
    if (std::isnan(radius)) {
        return found;
    }
    _engine.PrepareQueries();
    Vec3 reach(radius, radius, radius);
    InsideBox(center - reach, center + reach, layerMask, triggers);
    for (ColliderRecord* collider : _candidates) {
        if (OverlapAgainst(*collider, center, radius)) {
            found.push_back(collider->component);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return found;
}

}  // namespace isles::detail
