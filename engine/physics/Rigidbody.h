#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSlot.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace isles {

namespace detail {
struct BodyRecord;
class PhysicsEngine;
}  // namespace detail

// How AddForce changes a body's motion.
enum class ForceMode {
    // A force acting over the next physics step; the velocity gained is force / mass × step.
    Force,
    // An acceleration acting over the next physics step, whatever the mass.
    Acceleration,
    // An instant change of momentum; the velocity changes by impulse / mass.
    Impulse,
    // An instant change of velocity, whatever the mass.
    VelocityChange,
};

// A body moved by the physics simulation. The colliders on its object and on its descendants (down
// to the next body) make its shape; its centre of mass is its transform's origin.
// A dynamic body moves its transform after every physics step, and moving that transform by code
// teleports the body (its velocity stays). A kinematic body follows its transform, or the placement
// given to MovePosition / MoveRotation, and pushes dynamic bodies without being pushed.
// A body that leaves the physics world (disabled, deactivated, destroyed) forgets its velocities.
class Rigidbody final : public Component {
public:
    static void Describe(ClassInfo<Rigidbody>& c);

    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    // Mass in kilograms; values below 1e-7 are raised to it.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear drag: each step the velocity is divided by (1 + drag × step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // Angular drag, applied to the angular velocity the same way.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    // Replaces every constraint at once.
    void SetConstraints(RigidbodyConstraints constraints);

    // Velocity in units per second.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Angular velocity in radians per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);

    // The body's placement in the simulation (the transform's while the body is outside the world).
    Vec3 Position() const;
    Quat Rotation() const;

    // Adds a force, acceleration, impulse or velocity change at the centre of mass. Kinematic bodies
    // and bodies outside the physics world ignore it.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position (rotation) during the next physics step. A kinematic body
    // travels there with the matching velocity, pushing what is in its way; a dynamic body is
    // teleported there. The transform follows after the step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // True while the simulation has put the body to rest: a body slower than 0.1 units (and 0.1
    // radians) per second for 0.4 seconds sleeps until something touches it or code moves it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsEngine;

    // Pushes changed settings into the simulation.
    void SettingsChanged();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    // Velocities kept while the body is outside the world.
    Vec3 _velocity;
    Vec3 _angularVelocity;
    detail::PhysicsSlot<detail::BodyRecord> _record;
};

}  // namespace isles
