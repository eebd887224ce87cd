#include "game/resources/StackableObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/player/DeathZone.h"
#include "game/resources/PiecePoolObject.h"
#include "game/resources/StackHandler.h"

namespace isles {

void StackableObject::Describe(ClassInfo<StackableObject>& c) {
    c.Base<Component>();
    c.Field("type", &StackableObject::type);
}

void StackableObject::Awake() {
    GameObject* object = GetGameObject();
    _renderer = object->GetComponent<Renderer>();
    _rigidbody = object->GetComponent<Rigidbody>();
    _poolObject = object->GetComponent<PiecePoolObject>();
    for (Collider* collider : object->GetComponents<Collider>()) {
        auto* sphere = dynamic_cast<SphereCollider*>(collider);
        if (sphere && sphere->IsTrigger() && !_trigger) {
            _trigger = sphere;
        } else if (!collider->IsTrigger() && !_mainCollider) {
            _mainCollider = collider;
        }
    }
}

void StackableObject::OnTriggerEnter(Collider& other) {
    GameObject* object = other.GetGameObject();
    if (object->GetComponent<DeathZone>()) {
        // A piece that fell off an island waits in its pool for reuse instead of falling for ever.
        if (_poolObject) {
            _poolObject->ReturnToPool();
        }
        return;
    }
    auto* handler = object->GetComponent<StackHandler>();
    if (!handler) {
        return;
    }
    // The character may touch the piece with more than one collider; one asking is enough.
    StopRoutine();
    _stackHandler = handler;
    // The first asking runs inside StartRoutine; when it is accepted at once, the callback has
    // already forgotten the stack and the routine has nothing left to do.
    RoutineHandle started = StartRoutine(Stack_Routine());
    if (_stackHandler) {
        _stackRoutine = started;
    } else {
        StopRoutine(started);
    }
}

void StackableObject::OnTriggerExit(Collider& other) {
    if (other.GetGameObject()->GetComponent<StackHandler>()) {
        StopRoutine();
    }
}

void StackableObject::OnDisable() {
    // Deactivation has ended the routine already; only the handle and the stack are left.
    _stackRoutine = {};
    _stackHandler = nullptr;
}

void StackableObject::EnableComponents(bool value) {
    if (_rigidbody) {
        _rigidbody->SetUseGravity(value);
        _rigidbody->SetIsKinematic(!value);
    }
    if (_mainCollider) {
        _mainCollider->SetEnabled(value);
    }
    if (_trigger) {
        _trigger->SetEnabled(value);
    }
}

void StackableObject::EnableRenderer(bool value) {
    if (_renderer) {
        _renderer->SetEnabled(value);
    }
}

void StackableObject::StopRoutine() {
    if (_stackRoutine.IsValid()) {
        StopRoutine(_stackRoutine);
    }
    _stackRoutine = {};
    _stackHandler = nullptr;
}

Routine StackableObject::Stack_Routine() {
    while (true) {
        if (StackHandler* handler = _stackHandler.Get()) {
            handler->StackObject(*this, [this] { StopRoutine(); });
        }
        co_await WaitSeconds{0.5f};
    }
}

}  // namespace isles
