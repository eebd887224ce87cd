#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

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
