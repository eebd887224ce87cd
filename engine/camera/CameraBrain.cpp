#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace isles {

void CameraBrain::Describe(ClassInfo<CameraBrain>& c) {
    c.Base<Component>().Builtin();
    c.Field("_blendTime", &CameraBrain::_blendTime).Limits(0, 60);
    c.Field("_blendStyle", &CameraBrain::_blendStyle);
}

CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other), _blendTime(other._blendTime), _blendStyle(other._blendStyle) {}

void CameraBrain::SetBlend(float seconds, CameraBlendStyle style) {
    _blendTime = seconds;
    _blendStyle = style;
}

float CameraBrain::BlendProgress() const {
    if (!_blending || _blendTime <= 0.0f) {
        return 1.0f;
    }
    return Clamp01(static_cast<float>(_blendElapsed / _blendTime));
}

float CameraBrain::BlendWeight() const {
    float t = BlendProgress();
    switch (_blendStyle) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
    }
    return t;
}

void CameraBrain::UpdateBrain(const std::vector<VirtualCamera*>& candidates, float deltaSeconds) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : candidates) {
        if (!candidate || !candidate->IsActiveAndEnabled()) {
            continue;
        }
        if (!best || candidate->Priority() > best->Priority() ||
            (candidate->Priority() == best->Priority() &&
             candidate->ActivationOrder() > best->ActivationOrder())) {
            best = candidate;
        }
    }
    if (!best) {
        // Nothing to follow: the render camera stays where it was left.
        _live = nullptr;
        _blending = false;
        return;
    }

    if (best != _live.Get()) {
        if (!_hasOutput || _blendTime <= 0.0f || _blendStyle == CameraBlendStyle::Cut) {
            _blending = false;
        } else {
            // Start from the view as it is now; the camera left behind keeps moving if it can,
            // unless it was itself only half blended in.
            _blendFrom = _blending ? nullptr : _live.Get();
            _blendStart = _output;
            _blending = true;
            _blendElapsed = 0.0;
        }
        _live = best;
    }

    CameraState target = best->State();
    if (_blending) {
        _blendElapsed += deltaSeconds;
        VirtualCamera* from = _blendFrom.Get();
        if (from && from->IsActiveAndEnabled()) {
            _blendStart = from->State();
        }
        if (_blendElapsed >= _blendTime) {
            _blending = false;
            _blendFrom = nullptr;
            _output = target;
        } else {
            _output = CameraState::Blend(_blendStart, target, BlendWeight());
        }
    } else {
        _output = target;
    }
    _hasOutput = true;

    GetTransform()->SetPositionAndRotation(_output.position, _output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(_output.fieldOfView);
    }
}

void CameraBrain::OnEnable() {
    GetWorld().GetOrAddSystem<CameraSystem>().Brains().Add(this);
}

void CameraBrain::OnDisable() {
    GetWorld().GetOrAddSystem<CameraSystem>().Brains().Remove(this);
}

}  // namespace isles
