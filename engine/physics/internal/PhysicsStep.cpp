#include "engine/physics/internal/PhysicsEngine.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Placement.h"

// The physics step: transforms to bodies, Bullet's step, bodies to transforms, contacts.

namespace isles::detail {

namespace {

template <typename Hook>
void CallContactHook(Component& component, const char* name, Hook&& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error("{}.{} on '{}' failed: {}", component.Class().Name(), name,
                   component.GetGameObject()->Name(), error.what());
    } catch (...) {
        Log::Error("{}.{} on '{}' failed with an unknown error", component.Class().Name(), name,
                   component.GetGameObject()->Name());
    }
}

// Sends one side of a contact to every component of an object. The receivers are taken first, as
// handlers may add or remove components.
void SendContact(GameObject& target, const ContactEvent& event, Collider& other, const Collision& collision,
                 std::vector<Ref<Component>>& receivers) {
    receivers.clear();
    for (Component* component : target.GetComponents<Component>()) {
        if (component != target.GetTransform()) {
            receivers.emplace_back(component);
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (!component) {
            continue;
        }
        if (event.trigger && event.enter) {
            CallContactHook(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(other); });
        } else if (event.trigger) {
            CallContactHook(*component, "OnTriggerExit", [&] { component->OnTriggerExit(other); });
        } else if (event.enter) {
            CallContactHook(*component, "OnCollisionEnter", [&] { component->OnCollisionEnter(collision); });
        } else {
            CallContactHook(*component, "OnCollisionExit", [&] { component->OnCollisionExit(collision); });
        }
    }
}

// Sends one side of a contact to the collider's object and to its body's object.
void DeliverSide(Collider& self, Collider& other, const ContactEvent& event, const Collision& collision,
                 std::vector<Ref<Component>>& receivers) {
    GameObject* own = self.GetGameObject();
    Rigidbody* body = self.AttachedRigidbody();
    GameObject* bodyObject = body ? body->GetGameObject() : nullptr;
    SendContact(*own, event, other, collision, receivers);
    if (bodyObject && bodyObject != own && self.InPhysicsWorld() && other.InPhysicsWorld()) {
        SendContact(*bodyObject, event, other, collision, receivers);
    }
}

// Where Bullet keeps an object's activation state, which the passes over all bodies read first
// and which lies apart from the object's placement.
struct ActivationState : btCollisionObject {
    static const void* Of(const btCollisionObject& object) {
        return &(object.*(&ActivationState::m_activationState1));
    }
};

}  // namespace

void PhysicsEngine::PrepareQueries() {
    FlushDirtyBodies();
    if (_aabbsStale) {
        _dynamics->updateAabbs();
        _aabbsStale = false;
    }
}

void PhysicsEngine::Step(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    if (seconds != _stepLength) {
        _stepLength = seconds;
        for (const auto& record : _bodies) {
            ApplySettings(*record);
        }
    }
    FlushDirtyBodies();
    SyncStaticColliders();
    SyncBodiesFromTransforms();
    _dispatcher->BeginStep();
    _dynamics->stepSimulation(seconds, 0, seconds);
    SyncTransformsFromBodies();
    _aabbsStale = true;
    ++_stepCount;
    _contacts.Update(_dispatcher->ProcessedPairs(), _dynamics->PredictiveManifolds(), *this, _events);
    DispatchContacts();
}

void PhysicsEngine::SyncStaticColliders() {
    for (ColliderRecord* record : _statics) {
        const Transform& transform = *record->transform;
        if (!transform.Parent() && transform.LocalPosition() == record->seenPosition &&
            transform.LocalRotation() == record->seenRotation &&
            transform.LocalScale() == record->seenScale) {
            continue;
        }
        record->seenPosition = transform.LocalPosition();
        record->seenRotation = transform.LocalRotation();
        record->seenScale = transform.LocalScale();
        Placement world = Accumulate(transform, record->component->ShapeCenter(), nullptr);
        if (world.scale != record->scale) {
            record->position = world.position;
            record->rotation = world.rotation;
            record->scale = world.scale;
            RemoveOwnObject(*record);
            BuildShape(*record);
            AddOwnObject(*record, ToBt(record->position, record->rotation));
        } else if (world.position != record->position || world.rotation != record->rotation) {
            record->position = world.position;
            record->rotation = world.rotation;
            if (record->object) {
                WakeBodiesAround(*record->object);
                btTransform pose = ToBt(record->position, record->rotation);
                record->object->setWorldTransform(pose);
                record->object->setInterpolationWorldTransform(pose);
                _dynamics->updateSingleAabb(record->object.get());
                WakeBodiesAround(*record->object);
            }
        }
    }
}

template <typename Target>
void PhysicsEngine::PrefetchAhead(std::size_t index, Target target) const {
    // These loops wait on memory: ask for what they will read of a body a few places ahead.
    constexpr std::size_t kAhead = 8;
    if (index + kAhead < _sync.size()) {
        target(*_sync[index + kAhead].body);
    }
}

void PhysicsEngine::SyncParts(BodyRecord& record, Vec3 scale) {
    bool rescaled = scale != record.scale;
    record.scale = scale;
    std::size_t solids = record.solids.size();
    for (std::size_t k = 0; k < solids + record.triggers.size(); ++k) {
        ColliderRecord& part = k < solids ? *record.solids[k] : *record.triggers[k - solids];
        // A collider on the body's own object moves only with the body's scale.
        if (part.onBodyObject && !rescaled) {
            continue;
        }
        const Transform& own = *part.transform;
        bool directChild = own.Parent() == record.transform;
        if (directChild && !rescaled && own.LocalPosition() == part.seenPosition &&
            own.LocalRotation() == part.seenRotation && own.LocalScale() == part.seenScale) {
            // A child of the body that has not moved (such as a piece's trigger) needs nothing.
            continue;
        }
        // A direct child with no body of its own belongs to this body; anything deeper may have
        // come under another one.
        if (!part.onBodyObject && !directChild && NearestBody(*part.component) != &record) {
            // Moved out from under the body (or under a nearer one): it changes owner after the loop.
            _reattach.push_back(part.component);
            continue;
        }
        if (directChild) {
            part.seenPosition = own.LocalPosition();
            part.seenRotation = own.LocalRotation();
            part.seenScale = own.LocalScale();
        }
        Placement relative = Accumulate(*part.transform, part.component->ShapeCenter(), record.transform);
        Vec3 position = Vec3::Scale(scale, relative.position);
        Vec3 partScale = Vec3::Scale(scale, relative.scale);
        if (partScale == part.scale && position == part.position && relative.rotation == part.rotation) {
            continue;
        }
        bool partRescaled = partScale != part.scale;
        part.position = position;
        part.rotation = relative.rotation;
        part.scale = partScale;
        part.local = ToBt(position, relative.rotation);
        if (part.trigger) {
            if (partRescaled) {
                RemoveOwnObject(part);
                BuildShape(part);
                AddOwnObject(part, record.body->getWorldTransform() * part.local);
            } else if (part.object) {
                // Moved on a body that may not move itself: placed now, and the body woken so
                // that the trigger meets what rests at its new place.
                btTransform pose = record.body->getWorldTransform() * part.local;
                part.object->setWorldTransform(pose);
                part.object->setInterpolationWorldTransform(pose);
                _dynamics->updateSingleAabb(part.object.get());
                record.body->activate(true);
            }
        } else if (partRescaled || !record.compound || part.childIndex < 0) {
            MarkDirty(record);
            if (partRescaled) {
                BuildShape(part);
            }
        } else {
            record.compound->updateChildTransform(part.childIndex, part.local);
            record.body->activate(true);
        }
    }
}

void PhysicsEngine::QueueSync(BodyRecord& record) {
    if (!record.syncQueued) {
        record.syncQueued = true;
        _syncQueue.push_back(&record);
    }
}

void PhysicsEngine::SyncBodiesFromTransforms() {
    // Only bodies whose followed transforms changed, that asked to move, or that depend on more
    // than those transforms are read; the others are as the last step left them.
    for (std::uint32_t key : _followed.Changed()) {
        for (BodyRecord* record : _followers[key]) {
            QueueSync(*record);
        }
    }
    _followed.Clear();
    for (BodyRecord* record : _everyStep) {
        QueueSync(*record);
    }
    // In the order of the bodies' slots, so that the work done does not depend on the order of
    // the changes.
    std::sort(_syncQueue.begin(), _syncQueue.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->slot < b->slot; });
    for (BodyRecord* record : _syncQueue) {
        record->syncQueued = false;
        SyncBody(*record);
    }
    _syncQueue.clear();
    for (std::size_t i = 0; i < _sync.size(); ++i) {
        PrefetchAhead(i, [](const btRigidBody& ahead) { __builtin_prefetch(ActivationState::Of(ahead)); });
        BodySync& sync = _sync[i];
        if (sync.constrained && !sync.kinematic) {
            btRigidBody& body = *sync.body;
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
            sync.record->velocity = FromBt(body.getLinearVelocity());
        }
        if (sync.hasTriggers) {
            MatchTriggerSleep(sync);
        }
    }
    for (Collider* collider : _reattach) {
        if (ColliderRecord* record = collider->_record.record) {
            Detach(*record);
            Attach(*record, NearestBody(*collider));
        }
    }
    _reattach.clear();
    // Bodies whose colliders changed shape enter the world again, at their new placement.
    FlushDirtyBodies();
    ApplyDrag();
}

void PhysicsEngine::ApplyDrag() {
    // Where Bullet would damp, at the start of its step; a resting body has no velocity to damp.
    for (std::size_t i = 0; i < _sync.size(); ++i) {
        const BodySync& sync = _sync[i];
        if (sync.kinematic || (sync.linearKeep == 1.0f && sync.angularKeep == 1.0f) ||
            !sync.body->isActive()) {
            continue;
        }
        btRigidBody& body = *sync.body;
        body.setLinearVelocity(body.getLinearVelocity() * sync.linearKeep);
        body.setAngularVelocity(body.getAngularVelocity() * sync.angularKeep);
    }
}

void PhysicsEngine::SyncBody(BodyRecord& record) {
    const Transform& transform = *record.transform;
    // Root transforms hold their world placement in their local values.
    bool root = transform.Parent() == nullptr;
    Vec3 scale = root ? transform.LocalScale() : transform.LossyScale();
    if (scale != record.scale || !record.partsOnOwnObject) {
        SyncParts(record, scale);
    }
    Vec3 position = root ? transform.LocalPosition() : transform.Position();
    Quat rotation = root ? transform.LocalRotation() : transform.Rotation();
    bool placed = false;
    btRigidBody& body = *record.body;
    if (position != record.writtenPosition || rotation != record.writtenRotation) {
        // Moved by code since the last step: a teleport, without the velocity such a jump implies.
        record.writtenPosition = position;
        record.writtenRotation = rotation;
        record.synced = ToBt(position, rotation);
        body.setWorldTransform(record.synced);
        body.setInterpolationWorldTransform(record.synced);
        placed = true;
    }
    if (record.moveRequested) {
        ApplyMove(record);
        record.moveRequested = false;
        placed = true;
    }
    if (placed) {
        if (!record.kinematic) {
            body.activate(true);
        }
        if (!record.triggers.empty()) {
            PlaceTriggers(record);
        }
    }
    UpdateEveryStep(record);
}

void PhysicsEngine::ApplyMove(BodyRecord& record) {
    btRigidBody& body = *record.body;
    btTransform pose = body.getWorldTransform();
    if (record.movePosition) {
        pose.setOrigin(ToBt(*record.movePosition));
    }
    if (record.moveRotation) {
        pose.setRotation(ToBt(record.moveRotation->Normalized()));
    }
    body.setWorldTransform(pose);
    // A kinematic body keeps its old interpolation placement, from which Bullet derives the
    // velocity that carries it to the new one.
    if (!record.kinematic) {
        body.setInterpolationWorldTransform(pose);
    }
    record.movePosition.reset();
    record.moveRotation.reset();
}

void PhysicsEngine::SyncTransformsFromBodies() {
    // The engine's own writes are not changes to follow.
    _followed.SetQuiet(true);
    for (std::size_t i = 0; i < _sync.size(); ++i) {
        PrefetchAhead(i, [](const btRigidBody& ahead) {
            __builtin_prefetch(ActivationState::Of(ahead));
            __builtin_prefetch(&ahead.getWorldTransform());
            __builtin_prefetch(&ahead.getWorldTransform().getOrigin());
        });
        BodySync& sync = _sync[i];
        // Bullet moves only active bodies.
        if (!sync.body->isActive()) {
            continue;
        }
        BodyRecord& record = *sync.record;
        const btTransform& pose = sync.body->getWorldTransform();
        bool turned = !(pose.getBasis() == record.synced.getBasis());
        if (!turned && pose.getOrigin() == record.synced.getOrigin()) {
            continue;
        }
        record.synced = pose;
        record.previousVelocity = record.velocity;
        record.velocity = FromBt(sync.body->getLinearVelocity());
        record.velocityStep = _stepCount + 1;
        Transform& transform = *record.transform;
        Vec3 position = FromBt(pose.getOrigin());
        if (!transform.Parent()) {
            transform.SetLocalPosition(position);
            record.writtenPosition = position;
            // Bodies that only travel (or cannot turn) leave the rotation untouched.
            if (turned) {
                transform.SetLocalRotation(FromBt(pose.getRotation()));
                record.writtenRotation = transform.LocalRotation();
            }
        } else {
            transform.SetPositionAndRotation(position,
                                             turned ? FromBt(pose.getRotation()) : transform.Rotation());
            record.writtenPosition = transform.Position();
            record.writtenRotation = transform.Rotation();
        }
        if (sync.hasTriggers) {
            PlaceTriggers(record);
        }
    }
    _followed.SetQuiet(false);
}

void PhysicsEngine::PlaceTriggers(const BodyRecord& record) {
    for (ColliderRecord* trigger : record.triggers) {
        if (trigger->object) {
            btTransform pose = record.body->getWorldTransform() * trigger->local;
            trigger->object->setWorldTransform(pose);
            trigger->object->setInterpolationWorldTransform(pose);
        }
    }
}

void PhysicsEngine::MatchTriggerSleep(BodySync& sync) {
    // A resting body's triggers rest with it: Bullet then skips their pairs with other resting
    // objects (the ground, neighbouring pieces) and still tests them against anything that moves.
    // They are set when the body's state changes, so a step does not visit every trigger.
    int state = sync.body->isActive() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING;
    if (state == sync.triggerState) {
        return;
    }
    sync.triggerState = state;
    for (ColliderRecord* trigger : sync.record->triggers) {
        if (trigger->object) {
            trigger->object->forceActivationState(state);
        }
    }
}

void PhysicsEngine::DispatchContacts() {
    std::vector<ContactEvent> events;
    events.swap(_events);
    for (const ContactEvent& event : events) {
        Collider* first = event.first.Get();
        Collider* second = event.second.Get();
        // A collider that left the world (even during an earlier callback) reports nothing more.
        if (!first || !second || !first->InPhysicsWorld() || !second->InPhysicsWorld()) {
            continue;
        }
        DeliverSide(*first, *second, event, event.forFirst, _receivers);
        if (first->InPhysicsWorld() && second->InPhysicsWorld()) {
            DeliverSide(*second, *first, event, event.forSecond, _receivers);
        }
    }
    events.clear();
    if (_events.empty()) {
        _events.swap(events);
    }
}

}  // namespace isles::detail
