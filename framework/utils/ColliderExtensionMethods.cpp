#include "framework/utils/ColliderExtensionMethods.h"

#include <algorithm>

#include "engine/core/Transcendental.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace isles {

namespace {

constexpr float kStartAboveBottom = 0.01f;
constexpr float kCastLengthInRadii = 5.0f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kTolerance = 0.02f;

// The test shared by both shapes, from the bottom point in the collider's local space.
bool IsGroundedFrom(const Collider& collider, Vec3 localBottom, float radius, float slopeLimit) {
    const Transform& transform = *collider.GetTransform();
    Vec3 bottom = transform.TransformPoint(localBottom);
    float scaledRadius = transform.TransformVector({radius, 0, 0}).Length();
    Vec3 up = transform.Up();
    auto hit = PhysicsWorld::Of(collider.GetWorld())
                   .Raycast(bottom + up * kStartAboveBottom, -up, scaledRadius * kCastLengthInRadii);
    if (!hit) {
        return false;
    }
    float slope = Vec3::Angle(hit->normal, up);
    if (!(slope < slopeLimit)) {
        return false;
    }
    return hit->distance < scaledRadius / Cos(slope * kDegreesToRadians) - scaledRadius + kTolerance;
}

}  // namespace

bool ColliderExtensionMethods::IsGrounded(const CapsuleCollider& collider, float slopeLimit) {
    float extent = std::max(2.0f * collider.Radius(), collider.Height());
    Vec3 bottom = collider.Center() - Vec3::Up() * (extent * 0.5f);
    return IsGroundedFrom(collider, bottom, collider.Radius(), slopeLimit);
}

bool ColliderExtensionMethods::IsGrounded(const SphereCollider& collider, float slopeLimit) {
    Vec3 bottom = collider.Center() - Vec3::Up() * collider.Radius();
    return IsGroundedFrom(collider, bottom, collider.Radius(), slopeLimit);
}

}  // namespace isles
