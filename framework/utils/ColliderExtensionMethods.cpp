#include "framework/utils/ColliderExtensionMethods.h"

#include <algorithm>

#include "engine/core/Transcendental.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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

std::optional<Bounds> ColliderExtensionMethods::WorldBounds(const Collider& collider) {
    const Transform& transform = *collider.GetTransform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return Bounds(box->Center(), box->Size()).Transformed(transform);
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const float width = 2.0f * capsule->Radius();
        Vec3 size{width, width, width};
        const float length = std::max(width, capsule->Height());
        switch (capsule->Direction()) {
            case CapsuleDirection::X:
                size.x = length;
                break;
            case CapsuleDirection::Y:
                size.y = length;
                break;
            case CapsuleDirection::Z:
                size.z = length;
                break;
        }
        return Bounds(capsule->Center(), size).Transformed(transform);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const float width = 2.0f * sphere->Radius();
        return Bounds(sphere->Center(), {width, width, width}).Transformed(transform);
    }
    return std::nullopt;
}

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
