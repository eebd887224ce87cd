#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace isles {

// A colour that changes along t in [0, 1], linear between keys. No keys reads white.
struct Gradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    // In time order.
    std::vector<Key> keys;

    Color Evaluate(float t) const;
};

// A number that changes along t in [0, 1], linear between keys (x = t, y = value). No keys reads 1.
struct Curve {
    // In time order.
    std::vector<Vec2> keys;

    float Evaluate(float t) const;
};

// Written as [{"time": 0, "color": [1, 1, 1, 1]}, ...], keys in time order.
template <>
struct FieldCodec<Gradient> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Gradient& value, FieldReadContext& context);
    static nlohmann::json Write(const Gradient& value);
    static void Remap(Gradient&, const RemapTable&) {}
};

// Written as [[t, value], ...], keys in time order.
template <>
struct FieldCodec<Curve> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, Curve& value, FieldReadContext& context);
    static nlohmann::json Write(const Curve& value) {
        return FieldCodec<std::vector<Vec2>>::Write(value.keys);
    }
    static void Remap(Curve&, const RemapTable&) {}
};

}  // namespace isles
