#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TransformChanges.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/internal/ContactDispatcher.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/PhysicsRecords.h"
#include "engine/physics/internal/ShapeCache.h"

namespace isles {
class Collider;
class Component;
class Rigidbody;
}  // namespace isles

namespace isles::detail {

// The Bullet world behind a PhysicsWorld, and the records that tie it to components: entering and
// leaving, keeping bodies and transforms in step, and stepping.
class PhysicsEngine {
public:
    PhysicsEngine();
    ~PhysicsEngine();
    PhysicsEngine(const PhysicsEngine&) = delete;
    PhysicsEngine& operator=(const PhysicsEngine&) = delete;

    // A body enters the world (taking the colliders below it) or leaves it (handing them on).
    void AddBody(Rigidbody& component);
    void RemoveBody(Rigidbody& component);
    // Mass, drag, gravity, constraints or the kinematic flag changed.
    void BodySettingsChanged(BodyRecord& record);
    // Sets velocities (and wakes the body).
    void SetVelocities(BodyRecord& record, const btVector3& linear, const btVector3& angular);
    // Code changed the body's velocity directly.
    void VelocityChanged(BodyRecord& record);
    // Moves the body in the next step (see Rigidbody::MovePosition).
    void RequestMove(BodyRecord& record, std::optional<Vec3> position, std::optional<Quat> rotation);
    // The body's velocity at the start of the last step (or as code set it since).
    Vec3 VelocityBeforeStep(const BodyRecord& record) const {
        return record.velocityStep == _stepCount ? record.previousVelocity : record.velocity;
    }

    // A collider enters the world (joining the nearest body) or leaves it without exit callbacks.
    void AddCollider(Collider& component);
    void RemoveCollider(Collider& component);
    // The collider's shape settings or trigger flag changed.
    void ColliderChanged(Collider& component);

    // One physics step of the given length, then the contact callbacks.
    void Step(float seconds);
    // Brings shapes and bounding boxes up to date for queries.
    void PrepareQueries();

    // The collider behind a Bullet object; childIndex picks the part of a compound body.
    ColliderRecord* ColliderAt(const btCollisionObject& object, int childIndex) const;
    // Every collider a Bullet object stands for.
    void CollidersOf(const btCollisionObject& object, std::vector<ColliderRecord*>& out) const;
    // The world placement of a collider's shape.
    btTransform ShapePose(const ColliderRecord& record) const;

    // The Bullet world itself.
    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    // Which layers collide.
    CollisionMatrix& Matrix() { return _matrix; }
    const CollisionMatrix& Matrix() const { return _matrix; }
    // The layer of a collider's object changed.
    void LayerChanged(ColliderRecord& record);
    // Applies a change of the collision matrix to the pairs that exist; allowedMore when some
    // layers collide again.
    void RefilterPairs(bool allowedMore);
    // Gravity for the bodies that use it; steps run so far.
    Vec3 Gravity() const { return _gravity; }
    void SetGravity(Vec3 gravity);
    long long StepCount() const { return _stepCount; }

private:
    // Registration.
    BodyRecord* NearestBody(const Collider& component) const;
    void Attach(ColliderRecord& record, BodyRecord* body);
    void Detach(ColliderRecord& record);
    // Forgets a detached collider.
    void Discard(ColliderRecord& record);
    void BuildShape(ColliderRecord& record);
    void AddOwnObject(ColliderRecord& record, const btTransform& pose);
    void RemoveOwnObject(ColliderRecord& record);
    // Takes the body out of the world until its shape is rebuilt before the next step or query.
    void MarkDirty(BodyRecord& record);
    void RebuildBody(BodyRecord& record);
    void ApplySettings(BodyRecord& record);
    void FlushDirtyBodies();
    void WakeBodiesAround(const btCollisionObject& object);

    // Keeping transforms and bodies in step.
    void SyncStaticColliders();
    void SyncBodiesFromTransforms();
    // Brings one body up to date with its transform before the next step.
    void QueueSync(BodyRecord& record);
    void SyncBody(BodyRecord& record);
    void ApplyMove(BodyRecord& record);
    // Follows changes of the scale, layers and placements of a body's colliders.
    void SyncParts(BodyRecord& record, Vec3 scale);
    // Notes which colliders a body has where, for the quick paths of the step.
    void RefreshPartFlags(BodyRecord& record);
    // Which transforms tell the body of their changes, and whether it must be read every step.
    void FollowFor(BodyRecord& record, const Transform& transform);
    void UnfollowFor(const BodyRecord& record, const Transform& transform);
    void UpdateEveryStep(BodyRecord& record);
    // Slows the moving bodies by their drag for the coming step.
    void ApplyDrag();
    void SyncTransformsFromBodies();
    void PlaceTriggers(const BodyRecord& record);
    // Lets a body's triggers sleep while the body does.
    void MatchTriggerSleep(BodySync& sync);
    // Asks for the memory that the per-body loops will read a few bodies later.
    template <typename Target>
    void PrefetchAhead(std::size_t index, Target target) const;

    void DispatchContacts();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<ContactDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<DynamicsWorld> _dynamics;
    btEmptyShape _emptyShape;
    CollisionMatrix _matrix;
    PairFilter _filter{_matrix};
    ContactTracker _contacts;
    std::vector<ContactEvent> _events;
    std::vector<Ref<Component>> _receivers;

    // Declared before the records, whose bodies and shapes they hold, so that they outlive them.
    BodyPool _bodyPool;
    ShapeCache _shapes;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<BodySync> _sync;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<ColliderRecord*> _statics;
    std::vector<BodyRecord*> _dirtyBodies;
    // The transforms of bodies and of their child colliders that tell of their changes, and the
    // bodies each stands for, by its number.
    TransformChanges _followed;
    std::vector<std::vector<BodyRecord*>> _followers;
    // Bodies to bring up to date before the next step, and those brought up to date every step.
    std::vector<BodyRecord*> _syncQueue;
    std::vector<BodyRecord*> _everyStep;
    // Body colliders found under another body during the step's checks.
    std::vector<Collider*> _reattach;
    Vec3 _gravity{0.0f, -9.81f, 0.0f};
    float _stepLength = 0.02f;
    bool _aabbsStale = false;
    long long _stepCount = 0;
    // The number the pair filter knows the last body to enter by.
    int _lastFilterId = 0;
};

}  // namespace isles::detail
