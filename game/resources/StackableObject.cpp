#include "game/resources/StackableObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/player/DeathZone.h"
#include "game/resources/PiecePoolObject.h"
#include "game/resources/PieceTrigger.h"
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
    // A settled piece's trigger on a child speaks to that child alone; the relay passes it on.
    if (_trigger && _trigger->GetGameObject() != object) {
        GameObject* holder = _trigger->GetGameObject();
        auto* relay = holder->GetComponent<PieceTrigger>();
        if (!relay) {
            relay = holder->AddComponent<PieceTrigger>();
        }
        relay->SetPiece(*this);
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

void StackableObject::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider) {
        return;
    }
    _touching.emplace_back(collision.collider);
    Rigidbody* body = collision.rigidbody;
    if (!body || body->IsKinematic()) {
        return;
    }
    auto* piece = body->GetComponent<StackableObject>();
    if (!piece) {
        if (_settled) {
            // Pushed by the character or an enemy: this piece and the settled ones against it move.
            WakeSettledIn(WorldBounds());
        } else {
            // Settled pieces behind this one would hold it against the body and shove the body
            // back: they give way instead. Once pushed away, it wakes those resting on it.
            WakeTouched();
            _disturbed = true;
            _disturbedFrom = WorldBounds();
        }
        return;
    }
    if (_settled && piece->HeldByBody()) {
        // Squeezed between a body and this piece: this one gives way too.
        Unsettle();
    }
}

void StackableObject::WakeTouched() {
    for (const Ref<Collider>& touching : _touching) {
        if (Collider* collider = touching.Get()) {
            if (auto* piece = collider->GetGameObject()->GetComponent<StackableObject>()) {
                piece->Unsettle();
            }
        }
    }
}

void StackableObject::OnCollisionExit(const Collision& collision) {
    std::erase_if(_touching,
                  [&](const Ref<Collider>& touching) { return !touching || touching == collision.collider; });
}

void StackableObject::OnDisable() {
    EndPop();
    _touching.clear();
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
    _disturbed = false;
    _unclaimedRoutine = StartRoutine(Unclaimed_Routine());
    _restRoutine = StartRoutine(Rest_Routine());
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
    if (stopWaiting && _restRoutine.IsValid()) {
        StopRoutine(_restRoutine);
    }
    _unclaimedRoutine = {};
    _restRoutine = {};
    std::erase_if(Lying(), [this](const Ref<StackableObject>& piece) { return piece == this || !piece; });
}

Routine StackableObject::Unclaimed_Routine() {
    co_await WaitSeconds{kUnclaimedSeconds};
    _unclaimedRoutine = {};
    Retire();
}

Routine StackableObject::Rest_Routine() {
    int stillChecks = 0;
    const int checksNeeded = static_cast<int>(std::ceil(kRestSeconds / kRestCheckSeconds - 1e-3f));
    while (true) {
        co_await WaitSeconds{kRestCheckSeconds};
        if (_disturbed) {
            const Bounds now = WorldBounds();
            if ((now.center - _disturbedFrom.center).SqrLength() > kSupportMargin * kSupportMargin) {
                // Falling or pushed: what rested on it where it was, or stands in its way, moves
                // too.
                Bounds swept = _disturbedFrom;
                swept.Encapsulate(now.Min());
                swept.Encapsulate(now.Max());
                _disturbedFrom = now;
                WakeSettledIn(swept);
            }
        }
        const bool still = _rigidbody && _rigidbody->Enabled() && !_rigidbody->IsKinematic() &&
                           _rigidbody->Velocity().SqrLength() < kRestSpeed * kRestSpeed &&
                           _rigidbody->AngularVelocity().SqrLength() < kRestSpeed * kRestSpeed;
        stillChecks = still ? stillChecks + 1 : 0;
        if (stillChecks < checksNeeded) {
            continue;
        }
        if (!HeldByBody()) {
            _restRoutine = {};
            Settle();
            co_return;
        }
    }
}

bool StackableObject::HeldByBody() {
    // A collider that left the world sends no exit; it touches nothing any more.
    std::erase_if(_touching,
                  [](const Ref<Collider>& touching) { return !touching || !touching->InPhysicsWorld(); });
    return std::any_of(_touching.begin(), _touching.end(), [](const Ref<Collider>& touching) {
        Rigidbody* body = touching->AttachedRigidbody();
        return body && !body->IsKinematic() && !body->GetComponent<StackableObject>();
    });
}

void StackableObject::Settle() {
    if (_settled || !_rigidbody) {
        return;
    }
    _settled = true;
    _disturbed = false;
    _settledBounds = WorldBounds();
    _rigidbody->SetEnabled(false);
}

void StackableObject::Unsettle() {
    if (!_settled) {
        return;
    }
    _settled = false;
    _disturbed = true;
    _disturbedFrom = _settledBounds;
    if (_rigidbody) {
        _rigidbody->SetEnabled(true);
    }
    if (_lying && !_restRoutine.IsValid()) {
        _restRoutine = StartRoutine(Rest_Routine());
    }
}

void StackableObject::WakeSettledIn(const Bounds& area) {
    const Bounds near{area.center, area.Size() + Vec3::One() * (kSupportMargin * 2.0f)};
    // A copy: waking a piece starts a routine, and nothing may change the list meanwhile.
    for (StackableObject* piece : LyingPieces()) {
        if (piece->_settled && piece->_settledBounds.Intersects(near)) {
            piece->Unsettle();
        }
    }
}

Bounds StackableObject::WorldBounds() const {
    return _renderer ? _renderer->WorldBounds() : Bounds{GetTransform()->Position(), Vec3{}};
}

void StackableObject::EnableComponents(bool value) {
    const bool wasSolid = _mainCollider && _mainCollider->InPhysicsWorld();
    const Bounds bounds = WorldBounds();
    _settled = false;
    // Colliders go before the body and come after it, so that they never stand alone as static
    // ones on the way. A piece off the ground has no physics at all: its transform moves it.
    if (!value) {
        EnableColliders(false);
    }
    if (_rigidbody) {
        _rigidbody->SetUseGravity(value);
        _rigidbody->SetIsKinematic(!value);
        _rigidbody->SetEnabled(value);
    }
    if (value) {
        EnableColliders(true);
    } else {
        _touching.clear();
        if (wasSolid) {
            // Settled pieces may rest on this one.
            WakeSettledIn(bounds);
        }
    }
}

void StackableObject::EnableColliders(bool value) {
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
