#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsEngine.h"

namespace isles {

void Collider::Describe(ClassInfo<Collider>& c) {
    c.Base<Component>().Builtin().Field("isTrigger", &Collider::_isTrigger);
}

Collider::~Collider() = default;

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).Engine().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_record.record) {
        _record.record->engine->RemoveCollider(*this);
    }
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::OnLayerChanged() {
    if (_record.record) {
        _record.record->engine->LayerChanged(*_record.record);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return _record.record && _record.record->body ? _record.record->body->component : nullptr;
}

void Collider::ShapeChanged() {
    if (_record.record) {
        _record.record->engine->ColliderChanged(*this);
    }
}

}  // namespace isles
