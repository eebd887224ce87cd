#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"

class btCollisionShape;

namespace isles {

namespace detail {
struct ColliderRecord;
class PhysicsEngine;
}  // namespace detail

class Rigidbody;

// A shape for contacts and queries. It belongs to the nearest enabled Rigidbody on its object or
// above it; without one it is static. The scale of its transform applies. It enters the physics
// world when enabled and leaves it when disabled, deactivated or destroyed. A body's collider
// moved under another body changes owner at the next step; a static collider moved under a body
// joins it when it next enters the world. Its object's layer counts from the contacts that begin
// after a change of layer.
//
// Contacts call OnTriggerEnter/Exit (when either collider is a trigger) or OnCollisionEnter/Exit
// on every component, enabled or not, of the collider's object and of its body's object, after
// the physics step: first the contacts that ended, then those that began, each in the order of
// the colliders' instance ids. Surfaces within 0.01 units count as touching. Two static colliders
// never report a contact, nor do a kinematic body and a static or kinematic collider unless one
// of them is a trigger.
// A collider that leaves the physics world while touching something sends no exit callback, to
// neither side; if it comes back and touches again, the enter callback fires again.
class Collider : public Component {
public:
    static void Describe(ClassInfo<Collider>& c);

    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // A trigger reports overlaps but does not push anything.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // The body this collider belongs to, or nullptr when it is static or outside the world.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider takes part in contacts and queries.
    bool InPhysicsWorld() const { return _record.record != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

protected:
    friend class detail::PhysicsEngine;

    // A new shape for the given world scale, owned by the caller, or nullptr when there is nothing
    // to collide with. Dynamic bodies cannot hold concave triangle meshes.
    virtual btCollisionShape* CreateShape(Vec3 scale, bool forDynamicBody) const = 0;
    // Where the shape sits in the collider's local space.
    virtual Vec3 ShapeCenter() const { return {}; }
    // Rebuilds the shape in the physics world after one of its settings changed.
    void ShapeChanged();

private:
    bool _isTrigger = false;
    detail::PhysicsSlot<detail::ColliderRecord> _record;
};

}  // namespace isles
