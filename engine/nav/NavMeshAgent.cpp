/*
 * Walks an agent over the mesh one step at a time. Each step first follows whatever moved the
 * object since the last one, then plans a path from there, changes the velocity within the
 * acceleration, slides over the mesh and writes the result to the transform. _point, a mesh
 * position with its polygon, carries over from step to step, and _onMesh tells whether it can be
 * used. Enabling adds the agent to the navigation system and disabling removes it.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/Rigidbody.h"

namespace isles {

namespace {

constexpr float kDegrees = 57.2957795f;
// A move of the object by more than this (a respawn, a teleport) places the agent anew instead
// of sliding it over the mesh.
constexpr float kWarpDistance = 2.0f;
// Corners closer than this count as reached.
constexpr float kCornerReached = 0.01f;
// Slower than this the agent keeps its heading.
constexpr float kTurnSpeed = 0.1f;

// Drops the height, so that a body standing a little above or below the mesh does not count as
// moved.
Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void NavMeshAgent::Describe(ClassInfo<NavMeshAgent>& c) {
    c.Base<Component>()
        .Builtin()
        .Field("speed", &NavMeshAgent::_speed)
        .Field("acceleration", &NavMeshAgent::_acceleration)
        .Field("angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::_stoppingDistance);
}

// Copies the four settings alone: the copy has no destination, path or speed and finds its own
// place on the mesh.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      _speed(other._speed),
      _acceleration(other._acceleration),
      _angularSpeed(other._angularSpeed),
      _stoppingDistance(other._stoppingDistance) {}

void NavMeshAgent::OnEnable() {
    // The object may have moved while disabled, so the old point is not reused and the next step
    // places the agent anew.
    _onMesh = false;
    GetWorld().GetOrAddSystem<NavMeshSystem>().Add(*this);
}

// The destination is kept, so an agent enabled again goes on walking to it.
void NavMeshAgent::OnDisable() {
    _velocity = Vec3::Zero();
    _remainingDistance = 0.0f;
    _path = {};
    GetWorld().GetOrAddSystem<NavMeshSystem>().Remove(*this);
}

// Leaves the velocity alone, so that the next steps brake instead of halting at once.
void NavMeshAgent::ResetPath() {
    _destination.reset();
    _path = {};
    _remainingDistance = 0.0f;
}

bool NavMeshAgent::Place(const NavMesh& mesh, Vec3 position) {
    std::optional<NavPoint> found = mesh.Nearest(position, mesh.SearchExtents());
    _onMesh = found.has_value();
    if (found) {
        _point = *found;
        // Warns once for each stretch off the mesh; finding it again rearms the warning.
        _reportedOff = false;
    } else if (!_reportedOff) {
        _reportedOff = true;
        Log::Warning(
            "Navigation agent '{}' at ({:.1f}, {:.1f}, {:.1f}) stands on no navigation mesh; it waits",
            GetGameObject()->Name(), position.x, position.y, position.z);
    }
    return _onMesh;
}

void NavMeshAgent::Step(const NavMesh& mesh, float deltaSeconds) {
    Transform* transform = GetTransform();
    const Vec3 position = transform->Position();
    // Follow what moved the object since the last step, on the mesh.
    if (!_onMesh || (Flat(position - _point.position)).Length() > kWarpDistance) {
        // On failure the object stays where it is and the next step tries again, as _onMesh is
        // false.
        if (!Place(mesh, position)) {
            _velocity = Vec3::Zero();
            return;
        }
    } else if (Flat(position - _point.position).SqrLength() > 0.0f) {
        _point = mesh.MoveAlongSurface(_point, position);
    }

    Vec3 desired;
    if (_destination) {
        // Planned anew in each step, because the point has moved since the last plan.
        _path = mesh.FindPath(_point, *_destination);
        _remainingDistance = _path.Length();
        float ahead = _remainingDistance - _stoppingDistance;
        if (ahead > 0.0f) {
            // With a stopping distance of zero or more, a positive ahead means the path has
            // length, so there are at least two corners and back() is valid.
            Vec3 next = _path.corners.back();
            for (const Vec3& corner : _path.corners) {
                if (Flat(corner - _point.position).Length() > kCornerReached) {
                    next = corner;
                    break;
                }
            }
            Vec3 direction = Flat(next - _point.position).Normalized();
            // Brakes so as to stand still where the stopping distance begins.
            float braking = std::sqrt(2.0f * std::max(_acceleration, 0.0f) * ahead);
            desired = direction * std::min(_speed, braking);
        }
    } else {
        _path = {};
        _remainingDistance = 0.0f;
    }

    Vec3 change = desired - _velocity;
    // At acceleration 8 and 0.02 seconds the velocity changes by at most 0.16 a step. A negative
    // acceleration counts as zero.
    float maxChange = std::max(_acceleration, 0.0f) * deltaSeconds;
    if (change.Length() > maxChange) {
        change = change.Normalized() * maxChange;
    }
    _velocity = _velocity + change;
    const Vec3 before = _point.position;
    _point = mesh.MoveAlongSurface(_point, _point.position + _velocity * deltaSeconds);
    // A frame of no duration keeps the velocity and avoids dividing by zero.
    if (deltaSeconds > 0.0f) {
        // Blocked by an edge, the agent keeps only the speed it really has.
        _velocity = Flat(_point.position - before) / deltaSeconds;
    }
    TurnToward(_velocity, deltaSeconds);

    auto* body = GetGameObject()->GetComponent<Rigidbody>();
    // A dynamic body keeps the height read at the start of the step, so the mesh does not work
    // against gravity.
    const bool bodyHolds = body && body->Enabled() && !body->IsKinematic();
    transform->SetPosition(
        {_point.position.x, bodyHolds ? position.y : _point.position.y, _point.position.z});
}

void NavMeshAgent::TurnToward(Vec3 direction, float deltaSeconds) {
    if (Flat(direction).Length() < kTurnSpeed) {
        return;
    }
    Transform* transform = GetTransform();
    Vec3 forward = transform->Forward();
    float current = std::atan2(forward.x, forward.z) * kDegrees;
    float wanted = std::atan2(direction.x, direction.z) * kDegrees;
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20.
    float delta = std::remainder(wanted - current, 360.0f);
    float step = _angularSpeed * deltaSeconds;
    float turned = current + std::clamp(delta, -step, step);
    // Sets the heading alone; a tilt the object had is lost.
    transform->SetRotation(Quat::Euler({0.0f, turned, 0.0f}));
}

}  // namespace isles
