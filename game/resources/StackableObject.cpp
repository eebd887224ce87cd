#include "game/resources/StackableObject.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/player/DeathZone.h"
#include "game/resources/PiecePoolObject.h"
#include "game/resources/StackHandler.h"

namespace isles {

namespace {

// The pieces lying in the level, in the order they were thrown. Handles, so that a piece destroyed
// with its scene cannot be reached through the list.
std::vector<Ref<StackableObject>>& Lying() {
    static std::vector<Ref<StackableObject>> lying;
    return lying;
}

void DropGone() {
    std::erase_if(Lying(), [](const Ref<StackableObject>& piece) { return !piece; });
}

}  // namespace

void StackableObject::Describe(ClassInfo<StackableObject>& c) {
    c.Base<Component>();
    c.Field("type", &StackableObject::type);
    c.Field("_landPop", &StackableObject::_landPop);
    c.Field("_landPopSeconds", &StackableObject::_landPopSeconds);
}

std::size_t StackableObject::LyingCount() {
    DropGone();
    return Lying().size();
}

std::vector<StackableObject*> StackableObject::LyingPieces() {
    DropGone();
    std::vector<StackableObject*> pieces;
    pieces.reserve(Lying().size());
    for (const Ref<StackableObject>& piece : Lying()) {
        pieces.push_back(piece.Get());
    }
    return pieces;
}

void StackableObject::Awake() {
    GameObject* object = GetGameObject();
    _renderer = object->GetComponent<Renderer>();
    _rigidbody = object->GetComponent<Rigidbody>();
    _poolObject = object->GetComponent<PiecePoolObject>();
    _groundScale = GetTransform()->LocalScale();
    // The trigger may sit on a child object, on a layer of its own.
    for (Collider* collider : object->GetComponentsInChildren<Collider>(true)) {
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
    EndPop();
    // Deactivation has ended the routines already; only the handles and the stack are left.
    _stackRoutine = {};
    _stackHandler = nullptr;
    LeaveGround(false);
}

void StackableObject::OnDestroy() {
    LeaveGround(false);
}

void StackableObject::OnThrown() {
    if (_retiring) {
        return;
    }
    LeaveGround();
    DropGone();
    std::vector<Ref<StackableObject>>& lying = Lying();
    while (lying.size() >= kMaxLying) {
        StackableObject* oldest = lying.front().Get();
        lying.erase(lying.begin());
        oldest->Retire();
    }
    lying.emplace_back(this);
    _lying = true;
    _unclaimedRoutine = StartRoutine(Unclaimed_Routine());
}

void StackableObject::Retire() {
    EndPop();
    LeaveGround();
    if (_retiring) {
        return;
    }
    StopRoutine();
    EnableComponents(false);
    _retiring = true;
    auto backToPool = [this] {
        _retiring = false;
        GetTransform()->SetLocalScale(_groundScale);
        if (_poolObject) {
            _poolObject->ReturnToPool();
        } else {
            GetGameObject()->SetActive(false);
        }
    };
    Tween shrink = Tweens::Scale(GetTransform(), Vec3::Zero(), kShrinkSeconds).OnComplete(backToPool);
    if (!shrink.IsActive()) {
        backToPool();
    }
}

void StackableObject::PopOnLand() {
    EndPop();
    _popRest = GetTransform()->LocalScale();
    if (_landPopSeconds <= 0.0f || _landPop == 1.0f) {
        return;
    }
    _popping = true;
    const float out = _landPopSeconds * 0.4f;
    const float back = _landPopSeconds - out;
    Ref<StackableObject> self(this);
    _popTween = Tweens::Scale(GetTransform(), _popRest * _landPop, out)
                    .SetEase(Ease::OutQuad)
                    .OnComplete([self, back] {
                        if (StackableObject* piece = self.Get(); piece && piece->_popping) {
                            piece->_popTween = Tweens::Scale(piece->GetTransform(), piece->_popRest, back)
                                                   .SetEase(Ease::InOutQuad)
                                                   .OnComplete([self] {
                                                       if (StackableObject* settled = self.Get()) {
                                                           settled->_popping = false;
                                                       }
                                                   });
                        }
                    });
}

Vec3 StackableObject::RestExtents() const {
    if (!_renderer) {
        return {};
    }
    const Vec3 extents = _renderer->WorldBounds().extents;
    const float now = GetTransform()->LocalScale().x;
    return _popping && now != 0.0f ? extents * (_popRest.x / now) : extents;
}

void StackableObject::EndPop() {
    if (!_popping) {
        return;
    }
    _popping = false;
    _popTween.Kill();
    GetTransform()->SetLocalScale(_popRest);
}

void StackableObject::LeaveGround(bool stopWaiting) {
    if (!_lying) {
        return;
    }
    _lying = false;
    if (stopWaiting && _unclaimedRoutine.IsValid()) {
        StopRoutine(_unclaimedRoutine);
    }
    _unclaimedRoutine = {};
    std::erase_if(Lying(), [this](const Ref<StackableObject>& piece) { return piece == this || !piece; });
}

Routine StackableObject::Unclaimed_Routine() {
    co_await WaitSeconds{kUnclaimedSeconds};
    _unclaimedRoutine = {};
    Retire();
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
            handler->StackObject(*this, [this] {
                StopRoutine();
                LeaveGround();
            });
        }
        co_await WaitSeconds{0.5f};
    }
}

}  // namespace isles
