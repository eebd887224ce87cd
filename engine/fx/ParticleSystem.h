#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ParticleSystemSettings.h"

namespace isles {

// One living particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    // Seconds since birth, and the seconds it lives.
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
    // Start size and colour as changed over the particle's life so far.
    float size = 1.0f;
    Color color;
};

// What Stop does with the particles already out.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A particle emitter simulated on the CPU: emission over time and in bursts within a cycle,
// particles that fly, fall and fade over their lifetime. Random draws come from the system's own
// generator, seeded from its object's name, so a headless run repeats and effects never change
// the draws of the game itself (how many pieces a hit throws). Play, Stop and Clear reach the systems on the
// object's active descendants too, unless told otherwise; together they form one effect.
class ParticleSystem final : public Component {
public:
    static void Describe(ClassInfo<ParticleSystem>& c);

    ParticleSystem() = default;
    // A copy has the same settings and starts without particles.
    ParticleSystem(const ParticleSystem& other);

    ParticleSystemSettings& Settings() { return _settings; }
    const ParticleSystemSettings& Settings() const { return _settings; }

    // Starts emitting from the start of a cycle; a system already playing plays on.
    void Play(bool withChildren = true);
    // Ends emission; the particles out live their lives unless the behaviour clears them.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emits count particles at once, playing or not. By default from this system alone: an effect
    // made of several systems is emitted from by calling each (or by asking for the children).
    void Emit(int count, bool withChildren = false);

    // From Play until Stop, or until a cycle that does not loop has ended and its last particle died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Where a particle of this system is in the world.
    Vec3 WorldPosition(const Particle& particle) const;
    // Seconds into the current cycle.
    float CycleTime() const;

    // Advances the simulation: ages and moves the particles, drops the dead, then emits.
    // Called by the particle simulation system each frame.
    void Step(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    // This system, or this one and those on active descendants.
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Spawn(int count);
    void Emission(float deltaSeconds);

    ParticleSystemSettings _settings;
    std::vector<Particle> _particles;
    Random _random;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    // Seconds since Play, over all cycles.
    double _time = 0.0;
    // Fraction of a particle owed by the emission rate.
    double _rateCarry = 0.0;
};

}  // namespace isles
