#include "game/presentation/CanopyFade.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/player/PlayerController.h"

namespace isles {

namespace {

// Heights above the character's feet that must stay in sight: its chest and its head.
constexpr float kBodyHeights[] = {1.0f, 1.8f};

}  // namespace

void CanopyFade::Describe(ClassInfo<CanopyFade>& c) {
    c.Base<Component>()
        .Field("_fadedAlpha", &CanopyFade::_fadedAlpha)
        .Limits(0.0, 1.0)
        .Field("_fadeSeconds", &CanopyFade::_fadeSeconds)
        .Limits(0.0, 10.0);
}

void CanopyFade::Start() {
    _renderer = GetComponent<Renderer>();
    if (auto* player = GetGameObject()->GetScene()->FindObjectOfType<PlayerController>()) {
        _character = Ref<Transform>(player->GetTransform());
    }
}

bool CanopyFade::HidesCharacter() const {
    Transform* character = _character.Get();
    Camera* camera = Camera::Main();
    if (!character || !camera || !_renderer || !character->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    const Bounds box = _renderer->WorldBounds();
    const Vec3 eye = camera->GetTransform()->Position();
    const Vec3 feet = character->Position();
    return std::any_of(std::begin(kBodyHeights), std::end(kBodyHeights), [&](float height) {
        float enter = 0.0f;
        float leave = 0.0f;
        return ClipRayToBox(eye, feet + Vec3{0.0f, height, 0.0f} - eye, 1.0f, box.Min(), box.Max(), enter,
                            leave);
    });
}

void CanopyFade::LateUpdate() {
    const float target = HidesCharacter() ? _fadedAlpha : 1.0f;
    if (_alpha == target) {
        return;
    }
    const float step = _fadeSeconds > 0.0f
                           ? (1.0f - _fadedAlpha) *
                                 GetGameObject()->GetScene()->GetWorld().GetTime().deltaTime / _fadeSeconds
                           : 1.0f;
    SetAlpha(_alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step));
}

void CanopyFade::SetAlpha(float alpha) {
    _alpha = alpha;
    if (!_renderer) {
        return;
    }
    // The object's own copy: the other trees share the authored material.
    if (auto material = _renderer->GetMaterial()) {
        Color color = material->GetColor();
        color.a = alpha;
        material->SetColor(color);
    }
}

}  // namespace isles
