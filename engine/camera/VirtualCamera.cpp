#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Transcendental.h"
#include "engine/core/World.h"

namespace isles {

namespace {

// Share of the remaining way covered in deltaSeconds when damping is the time to cover 99% of it.
float DampFactor(float damping, float deltaSeconds) {
    if (damping <= 0.0f) {
        return 1.0f;
    }
    constexpr float kLogResidual = -4.605170186f;  // ln(0.01)
    return 1.0f - Exp(kLogResidual * deltaSeconds / damping);
}

std::uint64_t nextActivation = 0;

}  // namespace

void VirtualCamera::Describe(ClassInfo<VirtualCamera>& c) {
    c.Base<Component>().Builtin();
    c.Field("_priority", &VirtualCamera::_priority);
    c.Field("_follow", &VirtualCamera::_follow);
    c.Field("_lookAt", &VirtualCamera::_lookAt);
    c.Field("_bodyOffset", &VirtualCamera::_bodyOffset);
    c.Field("_bodySpace", &VirtualCamera::_bodySpace);
    c.Field("_damping", &VirtualCamera::_damping);
    c.Field("_lookAtDamping", &VirtualCamera::_lookAtDamping);
    c.Field("_fieldOfView", &VirtualCamera::_fieldOfView);
}

CameraState VirtualCamera::State() const {
    if (_stateValid) {
        return _state;
    }
    return {GetTransform()->Position(), GetTransform()->Rotation(), _fieldOfView};
}

void VirtualCamera::UpdateState(float deltaSeconds) {
    Transform& own = *GetTransform();
    Vec3 position = _stateValid ? _state.position : own.Position();
    Quat rotation = _stateValid ? _state.rotation : own.Rotation();
    if (Transform* follow = _follow.Get()) {
        Quat space = _bodySpace == VirtualCameraBodySpace::Target ? follow->Rotation() : Quat::Identity();
        Vec3 desired = follow->Position() + space * _bodyOffset;
        if (!_stateValid) {
            position = desired;
        } else {
            // Damp each axis of the body space on its own.
            Vec3 delta = space.Inverse() * (desired - position);
            delta = {delta.x * DampFactor(_damping.x, deltaSeconds),
                     delta.y * DampFactor(_damping.y, deltaSeconds),
                     delta.z * DampFactor(_damping.z, deltaSeconds)};
            position += space * delta;
        }
    } else {
        position = own.Position();
    }
    if (Transform* lookAt = _lookAt.Get()) {
        Vec3 direction = lookAt->Position() - position;
        if (direction.SqrLength() > 1e-10f) {
            Quat desired = Quat::LookRotation(direction);
            rotation = _stateValid ? Quat::Slerp(rotation, desired, DampFactor(_lookAtDamping, deltaSeconds))
                                   : desired;
        }
    } else {
        rotation = own.Rotation();
    }
    _state = {position, rotation, _fieldOfView};
    _stateValid = true;
    own.SetPositionAndRotation(position, rotation);
}

void VirtualCamera::OnEnable() {
    _activation = ++nextActivation;
    _stateValid = false;
    GetWorld().GetOrAddSystem<CameraSystem>().VirtualCameras().Add(this);
}

void VirtualCamera::OnDisable() {
    GetWorld().GetOrAddSystem<CameraSystem>().VirtualCameras().Remove(this);
}

}  // namespace isles
