#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace isles {

class Rigidbody;

// Walks its object over the scene's navigation mesh toward a destination: it speeds up and
// brakes at its acceleration, turns to where it goes at its angular speed and stops within its
// stopping distance. It keeps to the mesh, so it never walks off its island; when the
// destination lies elsewhere it walks to the reachable point nearest to it. A push that moves
// the object (a hit, the physics) is followed, kept on the mesh as well. On an object with a
// dynamic rigid body the height is the body's (gravity keeps it on the ground); otherwise the
// agent sets it from the mesh. Disabled, it stands where it is and forgets its speed.
class NavMeshAgent final : public Component {
public:
    static void Describe(ClassInfo<NavMeshAgent>& c);

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    // Units per second at full speed.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Units per second squared, for speeding up and braking.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration; }
    // Degrees per second.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    // The agent stops this far (along its path) from the destination.
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }

    // Where to walk; kept until another destination or ResetPath.
    void SetDestination(Vec3 destination) { _destination = destination; }
    std::optional<Vec3> Destination() const { return _destination; }
    // Forgets the destination: the agent brakes and stands.
    void ResetPath();

    // The length of the current path still to walk (0 without a destination).
    float RemainingDistance() const { return _remainingDistance; }
    // The current path from the agent's position, as last planned.
    const NavPath& Path() const { return _path; }
    Vec3 Velocity() const { return _velocity; }
    // Whether the agent stands on the mesh (false before its first step or off every island).
    bool IsOnNavMesh() const { return _onMesh; }

    // One frame of walking on mesh; the navigation system calls it.
    void Step(const NavMesh& mesh, float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Finds the mesh under the object; false when there is none near.
    bool Place(const NavMesh& mesh, Vec3 position);
    void TurnToward(Vec3 direction, float deltaSeconds);

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;

    std::optional<Vec3> _destination;
    NavPoint _point;
    bool _onMesh = false;
    bool _reportedOff = false;
    Vec3 _velocity;
    NavPath _path;
    float _remainingDistance = 0.0f;
};

}  // namespace isles
