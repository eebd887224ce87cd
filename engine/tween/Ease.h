#pragma once

#include "engine/core/Transcendental.h"

namespace isles {

// How a tween's progress maps onto its value: t in [0, 1] to a fraction that starts at 0 and
// ends at 1 (the Back curves overshoot in between). OutQuad is the tween engine's default.
enum class Ease : unsigned char {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// The eased fraction for progress t in [0, 1]. Inline: the tween engine calls it once per
// tween and frame.
inline float EvaluateEase(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    // The usual overshoot of the Back curves (about 10 %).
    constexpr float kBack = 1.70158f;
    constexpr float kInOutBack = kBack * 1.525f;
    float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - u * u * u * u;
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
        case Ease::InSine:
            return 1.0f - Cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return Sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return (1.0f - Cos(t * kPi)) / 2.0f;
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float s = 2.0f * t;
                return s * s * ((kInOutBack + 1.0f) * s - kInOutBack) / 2.0f;
            }
            float s = 2.0f * u;
            return 1.0f - s * s * ((kInOutBack + 1.0f) * s - kInOutBack) / 2.0f;
        }
    }
    return t;
}

}  // namespace isles
