#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace isles {

namespace {

// The current world's engine, or nullptr (logged) when a tween cannot be made.
TweenEngine* EngineFor(const void* target, const char* what) {
    if (!target) {
        Log::Error("{} tween without a target ignored", what);
        return nullptr;
    }
    TweenEngine* engine = TweenEngine::Current();
    if (!engine) {
        Log::Error("{} tween made outside a running world ignored", what);
    }
    return engine;
}

Tween TransformTween(Transform* transform, TweenEngine::TransformProperty property, Vec3 to, float duration,
                     const char* what) {
    TweenEngine* engine = EngineFor(transform, what);
    return engine ? engine->Start(*transform, property, to, duration) : Tween();
}

Tween RotationTween(Transform* transform, bool local, Quat to, float duration) {
    TweenEngine* engine = EngineFor(transform, "A rotation");
    return engine ? engine->StartRotation(*transform, local, to, duration) : Tween();
}

}  // namespace

Tween Tweens::Move(Transform* transform, Vec3 to, float duration) {
    return TransformTween(transform, TweenEngine::TransformProperty::Position, to, duration, "A position");
}

Tween Tweens::MoveLocal(Transform* transform, Vec3 to, float duration) {
    return TransformTween(transform, TweenEngine::TransformProperty::LocalPosition, to, duration,
                          "A local position");
}

Tween Tweens::Scale(Transform* transform, Vec3 to, float duration) {
    return TransformTween(transform, TweenEngine::TransformProperty::LocalScale, to, duration, "A scale");
}

Tween Tweens::Rotate(Transform* transform, Vec3 eulerDegrees, float duration) {
    return RotationTween(transform, false, Quat::Euler(eulerDegrees), duration);
}

Tween Tweens::Rotate(Transform* transform, Quat to, float duration) {
    return RotationTween(transform, false, to, duration);
}

Tween Tweens::RotateLocal(Transform* transform, Vec3 eulerDegrees, float duration) {
    return RotationTween(transform, true, Quat::Euler(eulerDegrees), duration);
}

Tween Tweens::RotateLocal(Transform* transform, Quat to, float duration) {
    return RotationTween(transform, true, to, duration);
}

Tween Tweens::Path(Transform* transform, std::span<const Vec3> waypoints, float duration, PathSpace space,
                   int resolution) {
    TweenEngine* engine = EngineFor(transform, "A path");
    return engine ? engine->StartPath(*transform, waypoints, duration, space, resolution) : Tween();
}

Tween Tweens::Values(Object* target, int count, const float* to, TweenValueGetter get, TweenValueSetter set,
                     float duration) {
    TweenEngine* engine = EngineFor(target, "A value");
    return engine ? engine->StartValues(*target, count, to, std::move(get), std::move(set), duration)
                  : Tween();
}

Tween Tweens::Fade(CanvasGroup* group, float to, float duration) {
    if (!group) {
        Log::Error("A fade tween without a canvas group ignored");
        return {};
    }
    return FloatTo(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, duration);
}

Tween Tweens::Fill(Image* image, float to, float duration) {
    if (!image) {
        Log::Error("A fill tween without an image ignored");
        return {};
    }
    return FloatTo(image, &Image::FillAmount, &Image::SetFillAmount, to, duration);
}

Tween Tweens::MaterialColor(Renderer* renderer, Color to, float duration) {
    if (!renderer) {
        Log::Error("A material colour tween without a renderer ignored");
        return {};
    }
    if (!renderer->GetMaterial()) {
        Log::Error("A material colour tween on '{}', whose renderer has no material, ignored",
                   renderer->GetGameObject()->Name());
        return {};
    }
    // The material is looked up at every step: one given to the renderer meanwhile takes over.
    auto get = [](Renderer& r) {
        std::shared_ptr<Material> material = r.GetMaterial();
        return material ? material->GetColor() : Color();
    };
    auto set = [](Renderer& r, Color color) {
        if (std::shared_ptr<Material> material = r.GetMaterial()) {
            material->SetColor(color);
        }
    };
    return ColorTo(renderer, get, set, to, duration);
}

void Tweens::KillAll() {
    if (TweenEngine* engine = TweenEngine::Current()) {
        engine->KillAll();
    }
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenEngine* engine = TweenEngine::Current();
    return engine && target ? engine->KillTarget(*target, complete) : 0;
}

}  // namespace isles
