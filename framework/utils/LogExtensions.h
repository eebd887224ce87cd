#pragma once

#include <fmt/format.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace isles {

// Conditional calls and pass-through logging, for writing checks inline.
namespace LogExtensions {

// Writes s to the log as an information message and returns it.
template <typename T>
const T& Log(const T& s) {
    isles::Log::Info(fmt::format("{}", s));
    return s;
}

// Calls call when b is true and call is set; returns b.
inline bool If(bool b, const std::function<void()>& call) {
    if (b && call) {
        call();
    }
    return b;
}

// Calls call when b is false and call is set; returns b.
inline bool Else(bool b, const std::function<void()>& call) {
    if (!b && call) {
        call();
    }
    return b;
}

// Whether the length of v is at most dist.
inline bool IfMagnitude(Vec3 v, float dist) {
    return v.Length() <= dist;
}

// Calls call when it is set and the length of v is at most dist; returns v.
inline Vec3 IfMagnitude(Vec3 v, float dist, const std::function<void()>& call) {
    if (call && IfMagnitude(v, dist)) {
        call();
    }
    return v;
}

}  // namespace LogExtensions

}  // namespace isles
