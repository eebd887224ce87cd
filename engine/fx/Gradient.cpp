#include "engine/fx/Gradient.h"

#include <fmt/format.h>

namespace isles {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) {
        return Color::White();
    }
    if (t <= keys.front().time) {
        return keys.front().color;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) {
        return 1.0f;
    }
    if (t <= keys.front().x) {
        return keys.front().y;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            Vec2 a = keys[i - 1];
            Vec2 b = keys[i];
            float span = b.x - a.x;
            return Lerp(a.y, b.y, span > 0.0f ? (t - a.x) / span : 1.0f);
        }
    }
    return keys.back().y;
}

namespace {

template <typename K, typename TimeOf>
std::string CheckOrder(const std::vector<K>& keys, TimeOf timeOf) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (timeOf(keys[i]) < timeOf(keys[i - 1])) {
            return fmt::format("[{}]: keys must be in time order", i);
        }
    }
    return {};
}

}  // namespace

std::string FieldCodec<Gradient>::Read(const nlohmann::json& j, Gradient& value, FieldReadContext& context) {
    if (!j.is_array()) {
        return "expected a list of {\"time\": t, \"color\": [r, g, b, a]}";
    }
    Gradient read;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& key = j[i];
        if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || !key.contains("color")) {
            return fmt::format("[{}]: expected {{\"time\": t, \"color\": [r, g, b, a]}}", i);
        }
        Gradient::Key parsed;
        parsed.time = key["time"].get<float>();
        if (std::string error = FieldCodec<Color>::Read(key["color"], parsed.color, context);
            !error.empty()) {
            return fmt::format("[{}]/color: {}", i, error);
        }
        read.keys.push_back(parsed);
    }
    if (std::string error = CheckOrder(read.keys, [](const Gradient::Key& k) { return k.time; });
        !error.empty()) {
        return error;
    }
    value = std::move(read);
    return {};
}

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& value) {
    nlohmann::json j = nlohmann::json::array();
    for (const Gradient::Key& key : value.keys) {
        j.push_back({{"time", key.time}, {"color", FieldCodec<Color>::Write(key.color)}});
    }
    return j;
}

std::string FieldCodec<Curve>::Read(const nlohmann::json& j, Curve& value, FieldReadContext& context) {
    Curve read;
    if (std::string error = FieldCodec<std::vector<Vec2>>::Read(j, read.keys, context); !error.empty()) {
        return error;
    }
    if (std::string error = CheckOrder(read.keys, [](Vec2 k) { return k.x; }); !error.empty()) {
        return error;
    }
    value = std::move(read);
    return {};
}

}  // namespace isles
