#include "game/presentation/CanopyFade.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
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

// Whether the segment from a to b meets the box (slab test; points on the faces count).
bool SegmentMeetsBox(Vec3 a, Vec3 b, const Bounds& box) {
    const Vec3 lo = box.Min();
    const Vec3 hi = box.Max();
    const float from[3] = {a.x, a.y, a.z};
    const float along[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float min[3] = {lo.x, lo.y, lo.z};
    const float max[3] = {hi.x, hi.y, hi.z};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(along[axis]) < 1e-6f) {
            if (from[axis] < min[axis] || from[axis] > max[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (min[axis] - from[axis]) / along[axis];
        float t1 = (max[axis] - from[axis]) / along[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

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
        return SegmentMeetsBox(eye, feet + Vec3{0.0f, height, 0.0f}, box);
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
