#include "engine/physics/internal/PhysicsEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transcendental.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Placement.h"

namespace isles::detail {

namespace {

constexpr float kMinMass = 1e-7f;
// Below these speeds (units and radians per second) for kSleepDelay seconds a body falls asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Bullet's own delay is two seconds; a thrown piece at rest would keep its island awake and solved
// for that long, so bodies settle as quickly as other game engines let them.
constexpr float kSleepDelay = 0.4f;

// Bullet damps by (1 - damping)^step; this is the damping that divides the velocity by
// (1 + drag × step) in one step.
float DampingFor(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) {
        return 0.0f;
    }
    return Clamp(1.0f - Pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

btVector3 FreeAxes(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraints(constraints, x) ? 0.0f : 1.0f, HasConstraints(constraints, y) ? 0.0f : 1.0f,
            HasConstraints(constraints, z) ? 0.0f : 1.0f};
}

bool IsIdentity(const btTransform& transform) {
    return transform.getOrigin() == btVector3(0, 0, 0) && transform.getBasis() == btMatrix3x3::getIdentity();
}

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

template <typename T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& record) {
    std::size_t slot = record.slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Collects the Bullet objects whose bounding boxes overlap a box.
struct BoxCollector final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Removes the broadphase pairs the filter no longer allows.
struct PairRefilter final : btOverlapCallback {
    const PairFilter& filter;
    explicit PairRefilter(const PairFilter& f) : filter(f) {}
    bool processOverlap(btBroadphasePair& pair) override {
        return !filter.Allows(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                              *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    }
};

}  // namespace

PhysicsEngine::PhysicsEngine()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<ContactDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                _configuration.get())) {
    _dynamics->setGravity(ToBt(_gravity));
    // Sleeping and static objects keep their boxes; the engine updates those that it moves.
    _dynamics->setForceUpdateAllAabbs(false);
    _dynamics->getPairCache()->setOverlapFilterCallback(&_filter);
    _dispatcher->Watch(&_contacts);
    // Bullet keeps the delay in one variable for the whole process; every world here uses the same.
    gDeactivationTime = kSleepDelay;
}

PhysicsEngine::~PhysicsEngine() {
    for (const auto& body : _bodies) {
        if (body->inWorld) {
            _dynamics->removeRigidBody(body->body.get());
        }
        body->component->_record.record = nullptr;
    }
    for (const auto& collider : _colliders) {
        if (collider->object) {
            _dynamics->removeCollisionObject(collider->object.get());
        }
        collider->component->_record.record = nullptr;
    }
    // The tracker goes before the dispatcher.
    _dispatcher->Watch(nullptr);
}

// ---- Registration -------------------------------------------------------------------------

BodyRecord* PhysicsEngine::NearestBody(const Collider& component) const {
    for (Transform* t = component.GetTransform(); t; t = t->Parent()) {
        if (Rigidbody* body = t->GetGameObject()->GetComponent<Rigidbody>(); body && body->_record.record) {
            return body->_record.record;
        }
    }
    return nullptr;
}

void PhysicsEngine::AddBody(Rigidbody& component) {
    if (component._record.record) {
        return;
    }
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& record = *owned;
    record.engine = this;
    record.component = &component;
    record.kinematic = component._isKinematic;
    record.slot = _bodies.size();
    // Numbers run to the largest int and start again at 1: two bodies share one only when one of
    // them has lived through two billion others entering the world.
    _lastFilterId = _lastFilterId == std::numeric_limits<int>::max() ? 1 : _lastFilterId + 1;
    record.filterId = _lastFilterId;
    Transform& transform = *component.GetTransform();
    record.transform = &transform;
    record.layerObject = component.GetGameObject();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &_emptyShape);
    record.body = _bodyPool.Create(info);
    BodySync sync;
    sync.body = record.body.get();
    sync.record = &record;
    sync.kinematic = record.kinematic;
    record.writtenPosition = transform.Position();
    record.writtenRotation = transform.Rotation();
    record.synced = ToBt(record.writtenPosition, record.writtenRotation);
    record.scale = transform.LossyScale();
    btRigidBody& body = *record.body;
    body.setUserPointer(&record);
    body.setUserIndex(kBodyTag);
    body.setWorldTransform(record.synced);
    body.setInterpolationWorldTransform(record.synced);
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    if (!record.kinematic) {
        body.setLinearVelocity(ToBt(component._velocity));
        body.setAngularVelocity(ToBt(component._angularVelocity));
        record.velocity = component._velocity;
    }
    component._record.record = &record;
    _bodies.push_back(std::move(owned));
    _sync.push_back(sync);
    _dirtyBodies.push_back(&record);
    FollowFor(record, transform);
    UpdateEveryStep(record);
    // Colliders below that belonged to a body further up, or were static, now belong to this one.
    for (Collider* collider : component.GetGameObject()->GetComponentsInChildren<Collider>(false)) {
        ColliderRecord* member = collider->_record.record;
        if (member && member->body != &record && NearestBody(*collider) == &record) {
            Detach(*member);
            Attach(*member, &record);
        }
    }
}

void PhysicsEngine::RemoveBody(Rigidbody& component) {
    BodyRecord* record = component._record.record;
    if (!record) {
        return;
    }
    UnfollowFor(*record, *record->transform);
    std::vector<ColliderRecord*> members = record->solids;
    members.insert(members.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* member : members) {
        Detach(*member);
    }
    if (record->childPart) {
        UnfollowFor(*record, *record->childPart);
    }
    if (record->everyStep) {
        std::erase(_everyStep, record);
    }
    if (record->syncQueued) {
        std::erase(_syncQueue, record);
    }
    component._record.record = nullptr;
    component._velocity = {};
    component._angularVelocity = {};
    if (record->inWorld) {
        WakeBodiesAround(*record->body);
        _dynamics->removeRigidBody(record->body.get());
    }
    std::erase(_dirtyBodies, record);
    std::size_t slot = record->slot;
    _sync[slot] = _sync.back();
    _sync.pop_back();
    SwapRemove(_bodies, *record);
    // Colliders that stay active move to the next body up or become static; those going away
    // with the body leave the world now.
    for (ColliderRecord* member : members) {
        Collider& collider = *member->component;
        GameObject& object = *collider.GetGameObject();
        if (object.ActiveInHierarchy() && !object.IsDestroyMarked()) {
            Attach(*member, NearestBody(collider));
        } else {
            Discard(*member);
        }
    }
}

void PhysicsEngine::AddCollider(Collider& component) {
    if (component._record.record) {
        return;
    }
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& record = *owned;
    record.engine = this;
    record.component = &component;
    record.trigger = component.IsTrigger();
    record.slot = _colliders.size();
    component._record.record = &record;
    _colliders.push_back(std::move(owned));
    Attach(record, NearestBody(component));
}

void PhysicsEngine::RemoveCollider(Collider& component) {
    ColliderRecord* record = component._record.record;
    if (!record) {
        return;
    }
    Detach(*record);
    Discard(*record);
}

void PhysicsEngine::Discard(ColliderRecord& record) {
    _contacts.Forget(record);
    record.component->_record.record = nullptr;
    SwapRemove(_colliders, record);
}

void PhysicsEngine::ColliderChanged(Collider& component) {
    ColliderRecord* record = component._record.record;
    if (!record) {
        return;
    }
    Detach(*record);
    if (record->trigger != component.IsTrigger()) {
        // A collider that turns into a trigger (or back) starts its contacts afresh.
        _contacts.Forget(*record);
        record->trigger = component.IsTrigger();
    }
    Attach(*record, NearestBody(component));
}

void PhysicsEngine::Attach(ColliderRecord& record, BodyRecord* body) {
    record.body = body;
    const Transform& transform = *record.component->GetTransform();
    record.transform = &transform;
    record.gameObject = record.component->GetGameObject();
    record.onBodyObject = body && body->transform == &transform;
    Vec3 center = record.component->ShapeCenter();
    if (body) {
        Vec3 bodyScale = body->scale;
        Placement relative = Accumulate(transform, center, body->transform);
        record.position = Vec3::Scale(bodyScale, relative.position);
        record.rotation = relative.rotation;
        record.scale = Vec3::Scale(bodyScale, relative.scale);
        record.local = ToBt(record.position, record.rotation);
    } else {
        Placement world = Accumulate(transform, center, nullptr);
        record.position = world.position;
        record.rotation = world.rotation;
        record.scale = world.scale;
        record.seenPosition = transform.LocalPosition();
        record.seenRotation = transform.LocalRotation();
        record.seenScale = transform.LocalScale();
    }
    BuildShape(record);
    if (!body) {
        record.staticSlot = _statics.size();
        _statics.push_back(&record);
        AddOwnObject(record, ToBt(record.position, record.rotation));
    } else if (record.trigger) {
        body->triggers.push_back(&record);
        RefreshPartFlags(*body);
        AddOwnObject(record, body->body->getWorldTransform() * record.local);
    } else {
        body->solids.push_back(&record);
        RefreshPartFlags(*body);
        MarkDirty(*body);
    }
}

void PhysicsEngine::Detach(ColliderRecord& record) {
    if (BodyRecord* body = record.body) {
        if (record.trigger) {
            std::erase(body->triggers, &record);
            RefreshPartFlags(*body);
        } else {
            // The body lets go of the collider's transform now, before it may go away with its object.
            std::erase(body->solids, &record);
            RefreshPartFlags(*body);
            MarkDirty(*body);
        }
    } else {
        std::size_t slot = record.staticSlot;
        _statics[slot] = _statics.back();
        _statics[slot]->staticSlot = slot;
        _statics.pop_back();
    }
    RemoveOwnObject(record);
    record.body = nullptr;
    record.childIndex = -1;
}

void PhysicsEngine::BuildShape(ColliderRecord& record) {
    bool onDynamicBody = record.body && !record.body->kinematic && !record.trigger;
    record.shape = _shapes.Share(
        std::unique_ptr<btCollisionShape>(record.component->CreateShape(Abs(record.scale), onDynamicBody)));
}

void PhysicsEngine::AddOwnObject(ColliderRecord& record, const btTransform& pose) {
    if (!record.shape) {
        return;
    }
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    int flags = record.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setUserPointer(&record);
    object.setUserIndex(kColliderTag);
    PairFilter::Label label = _filter.Stamp(object);
    _dynamics->addCollisionObject(&object, label.group, label.mask);
    // Static objects sleep so that resting bodies on them are skipped; body triggers sleep and wake
    // with their body (MatchTriggerSleep).
    object.forceActivationState(record.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (record.body) {
        _sync[record.body->slot].triggerState = -1;
    }
    WakeBodiesAround(object);
}

void PhysicsEngine::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) {
        return;
    }
    WakeBodiesAround(*record.object);
    _dynamics->removeCollisionObject(record.object.get());
    record.object.reset();
}

void PhysicsEngine::MarkDirty(BodyRecord& record) {
    if (!record.dirty) {
        record.dirty = true;
        _dirtyBodies.push_back(&record);
    }
    // Out of the world until rebuilt, so that nothing reads a shape that is about to change.
    if (record.inWorld) {
        WakeBodiesAround(*record.body);
        _dynamics->removeRigidBody(record.body.get());
        record.inWorld = false;
    }
    record.body->setCollisionShape(&_emptyShape);
    record.compound.reset();
    record.parts.clear();
    record.layerObject = record.component->GetGameObject();
}

void PhysicsEngine::FlushDirtyBodies() {
    std::vector<BodyRecord*> dirty;
    dirty.swap(_dirtyBodies);
    for (BodyRecord* record : dirty) {
        RebuildBody(*record);
    }
}

void PhysicsEngine::RebuildBody(BodyRecord& record) {
    record.dirty = false;
    if (record.inWorld) {
        _dynamics->removeRigidBody(record.body.get());
        record.inWorld = false;
    }
    record.compound.reset();
    record.parts.clear();
    for (ColliderRecord* solid : record.solids) {
        solid->childIndex = -1;
        if (solid->shape) {
            record.parts.push_back(solid);
        }
    }
    btCollisionShape* shape = &_emptyShape;
    if (record.parts.size() == 1 && IsIdentity(record.parts[0]->local)) {
        shape = record.parts[0]->shape.get();
    } else if (!record.parts.empty()) {
        record.compound = std::make_unique<btCompoundShape>(record.parts.size() > 4);
        for (std::size_t i = 0; i < record.parts.size(); ++i) {
            record.compound->addChildShape(record.parts[i]->local, record.parts[i]->shape.get());
            record.parts[i]->childIndex = static_cast<int>(i);
        }
        shape = record.compound.get();
    }
    record.layerObject =
        record.parts.empty() ? record.component->GetGameObject() : record.parts.front()->gameObject;
    RefreshPartFlags(record);
    btRigidBody& body = *record.body;
    body.setCollisionShape(shape);
    ApplySettings(record);
    // A body moving more than its own half thickness in one step is swept, so that it cannot pass
    // through thin colliders.
    float halfThickness = 0.0f;
    if (shape != &_emptyShape) {
        btVector3 low;
        btVector3 high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        halfThickness = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(halfThickness);
    body.setCcdSweptSphereRadius(halfThickness * 0.9f);
    PairFilter::Label label = _filter.Stamp(body);
    _dynamics->addRigidBody(&body, label.group, label.mask);
    record.inWorld = true;
    if (record.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void PhysicsEngine::RefreshPartFlags(BodyRecord& record) {
    const ColliderRecord* offObject = nullptr;
    std::size_t offObjectCount = 0;
    for (const auto* parts : {&record.solids, &record.triggers}) {
        for (const ColliderRecord* part : *parts) {
            if (!part->onBodyObject) {
                offObject = part;
                ++offObjectCount;
            }
        }
    }
    BodySync& sync = _sync[record.slot];
    record.partsOnOwnObject = offObjectCount == 0;
    const Transform* childPart = offObjectCount == 1 && offObject->transform->Parent() == record.transform
                                     ? offObject->transform
                                     : nullptr;
    if (childPart != record.childPart) {
        if (record.childPart) {
            UnfollowFor(record, *record.childPart);
        }
        record.childPart = childPart;
        if (childPart) {
            FollowFor(record, *childPart);
        }
    }
    UpdateEveryStep(record);
    sync.hasTriggers = !record.triggers.empty();
    sync.triggerState = -1;
}

void PhysicsEngine::FollowFor(BodyRecord& record, const Transform& transform) {
    bool followed = _followed.NumberOf(transform).has_value();
    std::uint32_t key = _followed.Follow(transform);
    if (key >= _followers.size()) {
        _followers.resize(key + 1);
    }
    if (!followed) {
        // A number is handed out again only once its transform is gone or let go of.
        _followers[key].clear();
    }
    // A transform may stand for two bodies for a while: a body's own, whose colliders the body
    // above still counts as parts until it lets go of them.
    std::vector<BodyRecord*>& followers = _followers[key];
    if (std::find(followers.begin(), followers.end(), &record) == followers.end()) {
        followers.push_back(&record);
    }
}

void PhysicsEngine::UnfollowFor(const BodyRecord& record, const Transform& transform) {
    std::optional<std::uint32_t> key = _followed.NumberOf(transform);
    if (!key) {
        return;
    }
    std::vector<BodyRecord*>& followers = _followers[*key];
    std::erase(followers, &record);
    if (followers.empty()) {
        _followed.Unfollow(transform);
    }
}

void PhysicsEngine::UpdateEveryStep(BodyRecord& record) {
    bool everyStep =
        record.transform->Parent() != nullptr ||
        (!record.partsOnOwnObject && !(record.childPart && record.childPart->Parent() == record.transform));
    if (everyStep == record.everyStep) {
        return;
    }
    record.everyStep = everyStep;
    if (everyStep) {
        _everyStep.push_back(&record);
    } else {
        std::erase(_everyStep, &record);
    }
}

void PhysicsEngine::ApplySettings(BodyRecord& record) {
    const Rigidbody& settings = *record.component;
    btRigidBody& body = *record.body;
    btVector3 zero(0, 0, 0);
    if (record.kinematic) {
        body.setMassProps(0.0f, zero);
        // Bullet marks massless bodies static; a kinematic body must stay in the moving list.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setGravity(zero);
    } else {
        float mass = std::max(settings._mass, kMinMass);
        btVector3 inertia(zero);
        if (body.getCollisionShape() == &_emptyShape) {
            inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                            btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setGravity(settings._useGravity ? ToBt(_gravity) : zero);
    }
    body.updateInertiaTensor();
    // Bullet would damp every body that is not static, resting ones too, with two powers each
    // step; the step damps the bodies that move by the same shares, worked out here once.
    BodySync& sync = _sync[record.slot];
    sync.linearKeep = Pow(1.0f - DampingFor(settings._drag, _stepLength), _stepLength);
    sync.angularKeep = Pow(1.0f - DampingFor(settings._angularDrag, _stepLength), _stepLength);
    body.setDamping(0.0f, 0.0f);
    RigidbodyConstraints constraints = settings._constraints;
    sync.constrained = constraints != RigidbodyConstraints::None;
    body.setLinearFactor(FreeAxes(constraints, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(FreeAxes(constraints, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    body.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
}

void PhysicsEngine::BodySettingsChanged(BodyRecord& record) {
    if (record.kinematic != record.component->_isKinematic) {
        record.kinematic = record.component->_isKinematic;
        _sync[record.slot].kinematic = record.kinematic;
        record.velocity = {};
        record.body->setLinearVelocity(btVector3(0, 0, 0));
        record.body->setAngularVelocity(btVector3(0, 0, 0));
        record.body->setInterpolationWorldTransform(record.body->getWorldTransform());
        // Concave meshes are allowed on kinematic bodies only, and pairs with static colliders
        // change: leave the world, rebuild the shapes and enter afresh.
        MarkDirty(record);
        for (ColliderRecord* solid : record.solids) {
            BuildShape(*solid);
        }
        return;
    }
    if (!record.dirty) {
        ApplySettings(record);
        if (!record.kinematic) {
            record.body->activate(true);
        }
    }
}

void PhysicsEngine::SetVelocities(BodyRecord& record, const btVector3& linear, const btVector3& angular) {
    if (record.kinematic) {
        return;
    }
    record.body->setLinearVelocity(linear);
    record.body->setAngularVelocity(angular);
    record.body->activate(true);
    record.velocity = FromBt(linear);
}

void PhysicsEngine::VelocityChanged(BodyRecord& record) {
    record.velocity = FromBt(record.body->getLinearVelocity());
}

void PhysicsEngine::RequestMove(BodyRecord& record, std::optional<Vec3> position,
                                std::optional<Quat> rotation) {
    if (position) {
        record.movePosition = position;
    }
    if (rotation) {
        record.moveRotation = rotation;
    }
    record.moveRequested = true;
    QueueSync(record);
}

void PhysicsEngine::WakeBodiesAround(const btCollisionObject& object) {
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    BoxCollector collector;
    _broadphase->aabbTest(low, high, collector);
    for (btCollisionObject* found : collector.found) {
        if (found->getUserIndex() == kBodyTag &&
            !static_cast<BodyRecord*>(found->getUserPointer())->kinematic) {
            found->activate(true);
        }
    }
}

void PhysicsEngine::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    for (const auto& record : _bodies) {
        if (!record->kinematic && record->component->_useGravity) {
            record->body->setGravity(ToBt(gravity));
            record->body->activate(true);
        }
    }
}

void PhysicsEngine::LayerChanged(ColliderRecord& record) {
    // A body without solids collides with nothing, so only colliders carry layers that count.
    if (record.object) {
        _filter.Relabel(*record.object);
    } else if (record.body) {
        _filter.Relabel(*record.body->body);
    }
}

void PhysicsEngine::RefilterPairs(bool allowedMore) {
    btCollisionObjectArray& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        _filter.Relabel(*objects[i]);
    }
    PairRefilter refilter(_filter);
    _dynamics->getPairCache()->processAllOverlappingPairs(&refilter, _dispatcher.get());
    if (!allowedMore) {
        return;
    }
    // Pairs allowed again are found only when their boxes start to overlap; new proxies make the
    // broadphase look at every overlap once more. Bodies wake so that their resting contacts are
    // found again in the next step rather than reported as ended.
    for (int i = 0; i < objects.size(); ++i) {
        _dynamics->refreshBroadphaseProxy(objects[i]);
    }
    for (const auto& record : _bodies) {
        if (!record->kinematic) {
            record->body->activate(true);
        }
    }
}

// ---- Lookups ------------------------------------------------------------------------------

ColliderRecord* PhysicsEngine::ColliderAt(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kColliderTag) {
        return static_cast<ColliderRecord*>(object.getUserPointer());
    }
    if (object.getUserIndex() != kBodyTag) {
        return nullptr;
    }
    const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
    if (body->compound) {
        return childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->parts.size()
                   ? body->parts[static_cast<std::size_t>(childIndex)]
                   : nullptr;
    }
    return body->parts.empty() ? nullptr : body->parts[0];
}

void PhysicsEngine::CollidersOf(const btCollisionObject& object, std::vector<ColliderRecord*>& out) const {
    if (object.getUserIndex() == kColliderTag) {
        out.push_back(static_cast<ColliderRecord*>(object.getUserPointer()));
    } else if (object.getUserIndex() == kBodyTag) {
        const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
        out.insert(out.end(), body->parts.begin(), body->parts.end());
    }
}

btTransform PhysicsEngine::ShapePose(const ColliderRecord& record) const {
    if (record.object) {
        return record.object->getWorldTransform();
    }
    return record.body->body->getWorldTransform() * record.local;
}

}  // namespace isles::detail
