#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsEngine.h"

namespace isles {

namespace {
constexpr float kMinMass = 1e-7f;
}

void Rigidbody::Describe(ClassInfo<Rigidbody>& c) {
    c.Base<Component>()
        .Builtin()
        .Field("mass", &Rigidbody::_mass)
        .Limits(0, 1e6)
        .Field("drag", &Rigidbody::_drag)
        .Limits(0, 10000)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Limits(0, 10000)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Engine().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_record.record) {
        _record.record->engine->RemoveBody(*this);
    }
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

void Rigidbody::SettingsChanged() {
    if (_record.record) {
        _record.record->engine->BodySettingsChanged(*_record.record);
    }
}

void Rigidbody::SetMass(float mass) {
    _mass = std::max(mass, kMinMass);
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) {
        return;
    }
    _isKinematic = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    SettingsChanged();
}

Vec3 Rigidbody::Velocity() const {
    return _record.record ? detail::FromBt(_record.record->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (_record.record) {
        _record.record->engine->SetVelocities(*_record.record, detail::ToBt(velocity),
                                              _record.record->body->getAngularVelocity());
    } else {
        _velocity = velocity;
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return _record.record ? detail::FromBt(_record.record->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    if (_record.record) {
        _record.record->engine->SetVelocities(*_record.record, _record.record->body->getLinearVelocity(),
                                              detail::ToBt(angularVelocity));
    } else {
        _angularVelocity = angularVelocity;
    }
}

Vec3 Rigidbody::Position() const {
    if (_record.record) {
        return detail::FromBt(_record.record->body->getWorldTransform().getOrigin());
    }
    return GetTransform()->Position();
}

Quat Rigidbody::Rotation() const {
    if (_record.record) {
        return detail::FromBt(_record.record->body->getWorldTransform().getRotation());
    }
    return GetTransform()->Rotation();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    detail::BodyRecord* record = _record.record;
    if (!record || record->kinematic) {
        return;
    }
    btRigidBody& body = *record->body;
    btVector3 amount = detail::ToBt(force);
    float mass = std::max(_mass, kMinMass);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(amount);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(amount * mass);
            break;
        case ForceMode::Impulse:
            body.setLinearVelocity(body.getLinearVelocity() + amount * body.getLinearFactor() / mass);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + amount * body.getLinearFactor());
            break;
    }
    body.activate(true);
    record->engine->VelocityChanged(*record);
}

void Rigidbody::MovePosition(Vec3 position) {
    if (_record.record) {
        _record.record->engine->RequestMove(*_record.record, position, std::nullopt);
    } else {
        GetTransform()->SetPosition(position);
    }
}

void Rigidbody::MoveRotation(Quat rotation) {
    if (_record.record) {
        _record.record->engine->RequestMove(*_record.record, std::nullopt, rotation);
    } else {
        GetTransform()->SetRotation(rotation);
    }
}

bool Rigidbody::IsSleeping() const {
    return _record.record && _record.record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (_record.record && !_record.record->kinematic) {
        _record.record->body->activate(true);
    }
}

}  // namespace isles
