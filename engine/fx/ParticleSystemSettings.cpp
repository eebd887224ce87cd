#include "engine/fx/ParticleSystemSettings.h"

#include <functional>

namespace isles {

namespace {

using nlohmann::json;

// One settings key: how to read and write it.
struct SettingsKey {
    const char* name;
    std::function<std::string(const json&, ParticleSystemSettings&, FieldReadContext&)> read;
    std::function<json(const ParticleSystemSettings&)> write;
};

template <typename V>
SettingsKey Key(const char* name, V ParticleSystemSettings::*member) {
    return {
        name,
        [member](const json& j, ParticleSystemSettings& settings, FieldReadContext& context) {
            return FieldCodec<V>::Read(j, settings.*member, context);
        },
        [member](const ParticleSystemSettings& settings) { return FieldCodec<V>::Write(settings.*member); }};
}

const std::vector<SettingsKey>& Keys() {
    using S = ParticleSystemSettings;
    static const std::vector<SettingsKey> keys = {
        Key("duration", &S::duration),
        Key("looping", &S::looping),
        Key("playOnAwake", &S::playOnAwake),
        Key("maxParticles", &S::maxParticles),
        Key("startLifetime", &S::startLifetime),
        Key("startSpeed", &S::startSpeed),
        Key("startSize", &S::startSize),
        Key("startColor", &S::startColor),
        Key("gravityModifier", &S::gravityModifier),
        Key("simulationSpace", &S::simulationSpace),
        Key("rateOverTime", &S::rateOverTime),
        Key("bursts", &S::bursts),
        Key("shape", &S::shape),
        Key("shapeAngle", &S::shapeAngle),
        Key("shapeRadius", &S::shapeRadius),
        Key("sizeOverLifetime", &S::sizeOverLifetime),
        Key("colorOverLifetime", &S::colorOverLifetime),
    };
    return keys;
}

}  // namespace

std::string FieldCodec<FloatRange>::Read(const json& j, FloatRange& value, FieldReadContext&) {
    if (j.is_number()) {
        value = FloatRange(j.get<float>());
        return {};
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() &&
        j[0].get<float>() <= j[1].get<float>()) {
        value = FloatRange(j[0].get<float>(), j[1].get<float>());
        return {};
    }
    return "expected a number or [min, max] with min <= max";
}

json FieldCodec<FloatRange>::Write(const FloatRange& value) {
    return value.min == value.max ? json(value.min) : json{value.min, value.max};
}

std::string FieldCodec<ParticleBurst>::Read(const json& j, ParticleBurst& value, FieldReadContext&) {
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || !j.contains("count") ||
        !j["count"].is_number_integer() || j["count"].get<int>() < 0 || j["time"].get<float>() < 0.0f) {
        return "expected {\"time\": seconds, \"count\": n} with neither below 0";
    }
    value = {j["time"].get<float>(), j["count"].get<int>()};
    return {};
}

std::string FieldCodec<ParticleSystemSettings>::Read(const json& j, ParticleSystemSettings& value,
                                                     FieldReadContext& context) {
    if (!j.is_object()) {
        return "expected an object of particle settings";
    }
    ParticleSystemSettings read = value;
    for (const auto& [name, entry] : j.items()) {
        const SettingsKey* key = nullptr;
        for (const SettingsKey& candidate : Keys()) {
            if (name == candidate.name) {
                key = &candidate;
            }
        }
        if (!key) {
            return name + ": unknown particle setting";
        }
        if (std::string error = key->read(entry, read, context); !error.empty()) {
            return name + ": " + error;
        }
    }
    if (read.duration <= 0.0f) {
        return "duration: a cycle lasts more than 0 seconds";
    }
    if (read.maxParticles < 0 || read.rateOverTime < 0.0f || read.shapeRadius < 0.0f ||
        read.startLifetime.min < 0.0f) {
        return "maxParticles, rateOverTime, shapeRadius and startLifetime cannot be below 0";
    }
    value = std::move(read);
    return {};
}

json FieldCodec<ParticleSystemSettings>::Write(const ParticleSystemSettings& value) {
    json j = json::object();
    for (const SettingsKey& key : Keys()) {
        j[key.name] = key.write(value);
    }
    return j;
}

}  // namespace isles
