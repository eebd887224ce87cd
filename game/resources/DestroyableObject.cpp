#include "game/resources/DestroyableObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/runtime/PoolObject.h"
#include "framework/signals/SignalBus.h"
#include "framework/utils/ColliderExtensionMethods.h"
#include "game/presentation/HealthView.h"
#include "game/presentation/OnTriggerParticles.h"
#include "game/resources/LastMesh.h"
#include "game/resources/RegionConfig.h"
#include "game/resources/StackableObject.h"

namespace isles {

namespace {

// Enemies and the dragon sit on this layer; they have no mesh stages.
constexpr int kEnemyLayer = 9;

}  // namespace

void DestroyableObject::Describe(ClassInfo<DestroyableObject>& c) {
    c.Base<InjectedMono>();
    c.Field("_stackableObject", &DestroyableObject::_stackableObject);
    c.Field("_particleType", &DestroyableObject::_particleType);
    c.Field("_hitSquash", &DestroyableObject::_hitSquash);
    c.Field("_hitSquashSeconds", &DestroyableObject::_hitSquashSeconds);
}

DestroyableObject::DestroyableObject(const DestroyableObject& other)
    : InjectedMono(other),
      _stackableObject(other._stackableObject),
      _particleType(other._particleType),
      _hitSquash(other._hitSquash),
      _hitSquashSeconds(other._hitSquashSeconds) {}

void DestroyableObject::OnSyncStart() {
    GameObject* object = GetGameObject();
    _meshRenderer = object->GetComponent<Renderer>();
    if (!_meshRenderer) {
        _meshRenderer = object->GetComponentInChildren<Renderer>();
    }
    _meshFilter = object->GetComponent<MeshFilter>();
    _healthView = object->GetComponentInChildren<HealthView>();
    _collider = object->GetComponent<Collider>();
    _initialLocalScale = GetTransform()->LocalScale();
    if (_collider) {
        _standingBounds = ColliderExtensionMethods::WorldBounds(*_collider);
    }
    ObtainMeshes();
}

GameObject* DestroyableObject::CopyTemplate() const {
    if (!_stackableObject) {
        Log::Error("{} '{}' has no piece template (_stackableObject) to throw", Class().Name(),
                   GetGameObject()->Name());
        return nullptr;
    }
    return Instantiate(*_stackableObject->GetGameObject());
}

void DestroyableObject::ShrinkOnHit(float factor) {
    SettleHit();
    Transform* transform = GetTransform();
    _hitRest = transform->LocalScale() * factor;
    transform->SetLocalScale(_hitRest);
    if (_hitSquashSeconds <= 0.0f || _hitSquash == 0.0f) {
        return;
    }
    const Vec3 squashed{_hitRest.x * (1.0f + _hitSquash), _hitRest.y * (1.0f - _hitSquash),
                        _hitRest.z * (1.0f + _hitSquash)};
    const float half = _hitSquashSeconds * 0.5f;
    Ref<DestroyableObject> self(this);
    _hitTween = Tweens::Scale(transform, squashed, half).SetEase(Ease::OutQuad).OnComplete([self, half] {
        if (DestroyableObject* object = self.Get()) {
            object->_hitTween =
                Tweens::Scale(object->GetTransform(), object->_hitRest, half).SetEase(Ease::InOutQuad);
        }
    });
}

void DestroyableObject::SettleHit() {
    if (_hitTween.IsActive()) {
        _hitTween.Kill();
        GetTransform()->SetLocalScale(_hitRest);
    }
}

void DestroyableObject::ResetScale() {
    SettleHit();
    GetTransform()->SetLocalScale(Vec3::Zero());
}

void DestroyableObject::OnRespawn() {
    SettleHit();
    Tweens::Scale(GetTransform(), Vec3::One(), _config->RespawnDuration);
}

void DestroyableObject::TakeDamage(float value) {
    if (!_isAlive) {
        return;
    }
    if (!_config) {
        Log::Error("{} '{}' was hit but has no region configuration; put it under a RegionManager",
                   Class().Name(), GetGameObject()->Name());
        return;
    }
    _health -= value;
    if (_healthView) {
        _healthView->ChangeImageValue(_health / _config->Health);
    }
    if (_signalBus) {
        _signalBus->Fire(OnTriggerParticles(_particleType, GetTransform()->Position() + Vec3::Up()));
    }
    SwitchMeshesByHealth();
    InstantiateStackableObjects();
    if (_health <= 0.0f) {
        _isAlive = false;
        _respawnRoutine = StartRoutine(RespawnRoutine());
        OnDie();
    }
}

void DestroyableObject::SetConfig(RegionConfig* config) {
    _config = config;
    if (config) {
        _health = config->Health;
    }
}

void DestroyableObject::SetRespawnPos(Transform* trans) {
    _respawnPosition = (trans ? trans : GetTransform())->Position();
}

void DestroyableObject::ForceRespawn() {
    if (_respawnRoutine.IsValid()) {
        StopRoutine(_respawnRoutine);
        _respawnRoutine = {};
    }
    SettleHit();
    GetTransform()->SetLocalScale(_initialLocalScale);
    ChangeRendererState(true);
    ChangeColliderState(true);
    _isAlive = true;
}

void DestroyableObject::ChangeColliderState(bool value) {
    if (!_collider) {
        return;
    }
    const bool returning = value && !_collider->Enabled();
    _collider->SetEnabled(value);
    if (returning && _standingBounds && !_collider->AttachedRigidbody()) {
        // Settled pieces do not feel a static collider appear: those where it grows back move
        // again and are pushed out of it.
        StackableObject::WakeSettledIn(*_standingBounds);
    }
}

void DestroyableObject::ChangeRendererState(bool value) {
    if (_meshRenderer) {
        _meshRenderer->SetEnabled(value);
    }
}

void DestroyableObject::ObtainMeshes() {
    if (GetGameObject()->Layer() == kEnemyLayer) {
        return;
    }
    std::vector<MeshFilter*> filters;
    const std::vector<Transform*>& children = GetTransform()->Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto* filter = (*child)->GetGameObject()->GetComponent<MeshFilter>()) {
            filters.push_back(filter);
        }
    }
    if (!_meshFilter) {
        return;
    }
    // Stage children usually sit inactive: they only hold meshes.
    if (auto* marker = GetGameObject()->GetComponentInChildren<LastMesh>(true)) {
        auto* markerFilter = marker->GetGameObject()->GetComponent<MeshFilter>();
        auto found = std::find(filters.begin(), filters.end(), markerFilter);
        if (markerFilter && found != filters.end()) {
            _lastMesh = markerFilter->GetMesh();
            filters.erase(found);
        }
    }
    _meshes.clear();
    for (MeshFilter* filter : filters) {
        _meshes.push_back(filter->GetMesh());
    }
}

void DestroyableObject::SwitchMeshesByHealth() {
    if (GetGameObject()->Layer() == kEnemyLayer || !_meshFilter || !_config) {
        return;
    }
    if (_health <= 0.0f) {
        _meshFilter->SetMesh(_lastMesh);
        return;
    }
    const std::size_t n = _meshes.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Halves round to the even neighbour (the default rounding mode), so 2.5 gives 2.
        const float threshold =
            std::nearbyint(_config->Health / static_cast<float>(n) * static_cast<float>(i + 1));
        if (threshold >= _health) {
            _meshFilter->SetMesh(_meshes[i]);
            return;
        }
    }
}

void DestroyableObject::InstantiateStackableObjects() {
    Random& random = Random::Global();
    const int count = random.Range(_config->ResourcesCountRange.first, _config->ResourcesCountRange.second);
    const Vec3 origin = GetTransform()->Position() + Vec3{0.0f, 2.0f, 0.0f};
    for (int i = 0; i < count; ++i) {
        PoolObject* piece = ObtainNewObject();
        if (!piece) {
            continue;
        }
        piece->GetTransform()->SetPosition(origin);
        const float rx = random.Range(-300.0f, 300.0f);
        const float rz = random.Range(-300.0f, 300.0f);
        if (auto* body = piece->GetComponent<Rigidbody>()) {
            const float m = body->Mass();
            // Scaled by the mass, the burst is the same for light and heavy pieces.
            body->AddForce(Vec3{rx * m, 600.0f * m, rz * m}, ForceMode::Force);
        }
        if (auto* stackable = piece->GetComponent<StackableObject>()) {
            stackable->OnThrown();
        }
    }
}

Routine DestroyableObject::RespawnRoutine() {
    co_await WaitSeconds{_config->RespawnDuration + _config->DelayBeforeRespawn};
    _respawnRoutine = {};
    GetTransform()->SetPosition(_respawnPosition);
    ChangeColliderState(true);
    ChangeRendererState(true);
    ResetScale();
    _health = _config->Health;
    SwitchMeshesByHealth();
    OnRespawn();
    _isAlive = true;
    if (_healthView) {
        _healthView->ChangeImageValue(1.0f);
    }
}

}  // namespace isles
