#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/EnumCodec.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/fx/Gradient.h"

namespace isles {

// Which frame particles live in: moving the system carries local particles along, world ones stay.
enum class ParticleSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr EnumName<ParticleSimulationSpace> kNames[] = {{ParticleSimulationSpace::Local, "Local"},
                                                                   {ParticleSimulationSpace::World, "World"}};
};

// Where particles start and which way they fly: a cone along the system's forward (+z) axis from a
// disc of the radius, or outwards from inside a sphere of the radius.
enum class ParticleShape { Cone, Sphere };
template <>
struct EnumNames<ParticleShape> {
    static constexpr EnumName<ParticleShape> kNames[] = {{ParticleShape::Cone, "Cone"},
                                                         {ParticleShape::Sphere, "Sphere"}};
};

// A value drawn between min and max for each particle (a constant when they are equal).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}

    // A constant draws nothing, so it leaves the random sequence as it is.
    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// A number of particles emitted at once at a time of each cycle.
struct ParticleBurst {
    // Seconds from the start of the cycle.
    float time = 0.0f;
    int count = 0;
};

// A particle system's settings, as scene files give them (every key optional).
struct ParticleSystemSettings {
    // Seconds of one emission cycle.
    float duration = 5.0f;
    bool looping = true;
    // Starts playing when the object becomes active.
    bool playOnAwake = true;
    // Emission beyond this many living particles is dropped.
    int maxParticles = 1000;

    FloatRange startLifetime = 5.0f;
    FloatRange startSpeed = 5.0f;
    FloatRange startSize = 1.0f;
    Color startColor = Color::White();
    // Multiplies the world's gravity (9.81 down).
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    // Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    // Half-angle of the cone in degrees (0 to 90).
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;

    // Multiply the start size and colour over each particle's life (t from 0 at birth to 1 at death).
    Curve sizeOverLifetime;
    Gradient colorOverLifetime;
};

// Written as a number, or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, FloatRange& value, FieldReadContext& context);
    static nlohmann::json Write(const FloatRange& value);
    static void Remap(FloatRange&, const RemapTable&) {}
};

// Written as {"time": seconds, "count": n}.
template <>
struct FieldCodec<ParticleBurst> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, ParticleBurst& value, FieldReadContext& context);
    static nlohmann::json Write(const ParticleBurst& value) {
        return {{"time", value.time}, {"count", value.count}};
    }
    static void Remap(ParticleBurst&, const RemapTable&) {}
};

// Written as an object with the settings' names as keys; keys left out keep their defaults.
template <>
struct FieldCodec<ParticleSystemSettings> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, ParticleSystemSettings& value,
                            FieldReadContext& context);
    static nlohmann::json Write(const ParticleSystemSettings& value);
    static void Remap(ParticleSystemSettings&, const RemapTable&) {}
};

}  // namespace isles
