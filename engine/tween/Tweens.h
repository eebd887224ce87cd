#pragma once

#include <functional>
#include <span>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenEngine.h"

namespace isles {

class CanvasGroup;
class Image;
class Renderer;
class Transform;

namespace detail {
// The floats a generic tween interpolates, for each kind of value.
inline void ToFloats(float value, float* out) {
    out[0] = value;
}
inline void ToFloats(Vec3 value, float* out) {
    out[0] = value.x;
    out[1] = value.y;
    out[2] = value.z;
}
inline void ToFloats(Color value, float* out) {
    out[0] = value.r;
    out[1] = value.g;
    out[2] = value.b;
    out[3] = value.a;
}
inline void FromFloats(const float* in, float& value) {
    value = in[0];
}
inline void FromFloats(const float* in, Vec3& value) {
    value = {in[0], in[1], in[2]};
}
inline void FromFloats(const float* in, Color& value) {
    value = {in[0], in[1], in[2], in[3]};
}
}  // namespace detail

// The tween API game code calls; tweens run on the current world's tween engine. Every
// function returns a handle to tune the tween (ease, delay, physics-step updates, completion
// callback) and to ask about it or kill it later. Durations are in game seconds; OutQuad is the
// default ease. A missing target is logged and gives an empty handle.
//
// Transform tweens:
//   Tweens::Move(transform, {0, 2, 0}, 1.0f).SetEase(Ease::Linear);
//   Tweens::Rotate(transform, Vec3{0, 90, 0}, 0.3f).OnComplete([this] { Release(); });
//   Tweens::Path(transform, points, 1.5f, PathSpace::Local).SetUpdate(TweenUpdate::Physics);
//
// Any other float, Vec3 or Color: a target object that bounds the tween's life, a getter that
// reads the start value and a setter that writes each new value, both given the target (member
// function pointers or lambdas):
//   Tweens::FloatTo(canvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0.0f, 0.5f);
//   Tweens::FloatTo(image, &Image::FillAmount, &Image::SetFillAmount, 0.7f, 0.1f).SetEase(Ease::Linear);
//   Tweens::ColorTo(material, &Material::GetColor, &Material::SetColor, Color(1, 1, 1, 0), 3.0f);
// The start value is read when the tween starts (after its delay), so a new tween always
// continues from where the property is.
//
// Ready-made property tweens for the interface and effects, ending silently like any other
// when their target is destroyed:
//   Tweens::Fade(canvasGroup, 0.0f, 0.5f);
//   Tweens::Fill(image, 0.7f, 0.1f).SetEase(Ease::Linear);
//   Tweens::MaterialColor(renderer, Color(1, 1, 1, 0), 3.0f);
class Tweens {
public:
    // World position, local position, local scale.
    static Tween Move(Transform* transform, Vec3 to, float duration);
    static Tween MoveLocal(Transform* transform, Vec3 to, float duration);
    static Tween Scale(Transform* transform, Vec3 to, float duration);
    // World or local rotation, the shortest way, to Euler angles in degrees or to a rotation.
    static Tween Rotate(Transform* transform, Vec3 eulerDegrees, float duration);
    static Tween Rotate(Transform* transform, Quat to, float duration);
    static Tween RotateLocal(Transform* transform, Vec3 eulerDegrees, float duration);
    static Tween RotateLocal(Transform* transform, Quat to, float duration);
    // Along a Catmull-Rom curve from the transform's position at the start through waypoints
    // (world or local positions), at constant speed along the curve. resolution is the number
    // of samples per segment used to measure the curve.
    static Tween Path(Transform* transform, std::span<const Vec3> waypoints, float duration,
                      PathSpace space = PathSpace::World,
                      int resolution = CatmullRomPath::kDefaultResolution);

    // A canvas group's alpha: the whole branch fades in or out.
    static Tween Fade(CanvasGroup* group, float to, float duration);
    // An image's fill amount (values outside 0..1 are kept and shown limited).
    static Tween Fill(Image* image, float to, float duration);
    // The main colour of the renderer's own material (copied from its shared one on first use,
    // so no other renderer changes). A renderer without a material is logged and gives an
    // empty handle.
    static Tween MaterialColor(Renderer* renderer, Color to, float duration);

    // A float, Vec3 or Color property of target, read with get(target) and written with
    // set(target, value).
    template <typename T, typename Get, typename Set>
    static Tween FloatTo(T* target, Get get, Set set, float to, float duration) {
        return Typed<float, 1>(target, get, set, &to, duration);
    }
    template <typename T, typename Get, typename Set>
    static Tween VectorTo(T* target, Get get, Set set, Vec3 to, float duration) {
        float end[3];
        detail::ToFloats(to, end);
        return Typed<Vec3, 3>(target, get, set, end, duration);
    }
    template <typename T, typename Get, typename Set>
    static Tween ColorTo(T* target, Get get, Set set, Color to, float duration) {
        float end[4];
        detail::ToFloats(to, end);
        return Typed<Color, 4>(target, get, set, end, duration);
    }

    // Ends every tween at once without completing it.
    static void KillAll();
    // Ends every tween on target (the transform, for transform tweens); with complete, each
    // first jumps to its end and calls its OnComplete. Returns how many were ended.
    static int Kill(const Object* target, bool complete = false);

private:
    static Tween Values(Object* target, int count, const float* to, TweenValueGetter get,
                        TweenValueSetter set, float duration);

    template <typename V, int N, typename T, typename Get, typename Set>
    static Tween Typed(T* target, Get get, Set set, const float* to, float duration) {
        static_assert(std::is_base_of_v<Object, T>, "a tween's target must be an Object");
        // The engine checks the target is alive before every call, so the raw pointer is safe.
        auto read = [target, get](float* values) {
            detail::ToFloats(static_cast<V>(std::invoke(get, *target)), values);
        };
        auto write = [target, set](const float* values) {
            V value;
            detail::FromFloats(values, value);
            std::invoke(set, *target, value);
        };
        return Values(target, N, to, read, write, duration);
    }
};

}  // namespace isles
