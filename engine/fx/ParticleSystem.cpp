#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSimulation.h"

namespace isles {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;

Color Tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}
}  // namespace

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& c) {
    c.Base<Component>().Builtin();
    c.Field("_settings", &ParticleSystem::_settings);
}

ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), _settings(other._settings) {}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) {
        return {this};
    }
    std::vector<ParticleSystem*> systems = GetGameObject()->GetComponentsInChildren<ParticleSystem>();
    // An inactive system is still reached when asked for by itself.
    if (std::find(systems.begin(), systems.end(), this) == systems.end()) {
        systems.insert(systems.begin(), this);
    }
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        if (!system->_playing) {
            system->_playing = true;
            system->_emitting = true;
            system->_time = 0.0;
            system->_rateCarry = 0.0;
        }
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->_playing = false;
        system->_emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            system->_particles.clear();
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->_particles.clear();
    }
}

void ParticleSystem::Emit(int count, bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->Spawn(count);
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return _settings.simulationSpace == ParticleSimulationSpace::Local
               ? GetTransform()->TransformPoint(particle.position)
               : particle.position;
}

float ParticleSystem::CycleTime() const {
    return static_cast<float>(std::fmod(_time, static_cast<double>(_settings.duration)));
}

void ParticleSystem::Spawn(int count) {
    const ParticleSystemSettings& s = _settings;
    Random& random = _random;
    const Transform& transform = *GetTransform();
    bool local = s.simulationSpace == ParticleSimulationSpace::Local;
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < s.maxParticles; ++i) {
        Vec3 position;
        Vec3 direction;
        if (s.shape == ParticleShape::Cone) {
            Vec2 disc = random.InsideUnitCircle() * s.shapeRadius;
            position = {disc.x, disc.y, 0.0f};
            // Uniform over the cone's cap of directions.
            float cosAngle = std::cos(Clamp(s.shapeAngle, 0.0f, 90.0f) * kDeg2Rad);
            float z = random.Range(cosAngle, 1.0f);
            float around = random.Range(0.0f, kTwoPi);
            float side = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {side * std::cos(around), side * std::sin(around), z};
        } else {
            direction = random.OnUnitSphere();
            position = direction * (std::cbrt(random.Value()) * s.shapeRadius);
        }
        Particle particle;
        particle.lifetime = s.startLifetime.Pick(random);
        float speed = s.startSpeed.Pick(random);
        particle.startSize = s.startSize.Pick(random);
        particle.startColor = s.startColor;
        particle.size = particle.startSize * s.sizeOverLifetime.Evaluate(0.0f);
        particle.color = Tinted(s.startColor, s.colorOverLifetime.Evaluate(0.0f));
        if (local) {
            particle.position = position;
            particle.velocity = direction * speed;
        } else {
            particle.position = transform.TransformPoint(position);
            particle.velocity = transform.TransformDirection(direction) * speed;
        }
        _particles.push_back(particle);
    }
}

void ParticleSystem::Emission(float deltaSeconds) {
    const ParticleSystemSettings& s = _settings;
    double duration = std::max(static_cast<double>(s.duration), 1e-4);
    double from = _time;
    _time += deltaSeconds;
    // A cycle that does not loop emits nothing past its end.
    double to = s.looping ? _time : std::min(_time, duration);
    if (to > from) {
        _rateCarry += s.rateOverTime * (to - from);
        // The tolerance keeps a whole particle that sums of frame times miss by a rounding error.
        int owed = static_cast<int>(std::floor(_rateCarry + 1e-9));
        _rateCarry -= owed;
        Spawn(owed);
        // Each burst fires once per cycle, in the step whose time span [from, to) holds it.
        for (double cycle = std::floor(from / duration); cycle * duration < to; cycle += 1.0) {
            for (const ParticleBurst& burst : s.bursts) {
                double moment = cycle * duration + burst.time;
                if (from <= moment && moment < to) {
                    Spawn(burst.count);
                }
            }
        }
    }
    if (!s.looping && _time >= duration) {
        _emitting = false;
    }
}

void ParticleSystem::Step(float deltaSeconds) {
    if (deltaSeconds <= 0.0f) {
        return;
    }
    const ParticleSystemSettings& s = _settings;
    Vec3 gravity = Vec3(0.0f, -kGravity * s.gravityModifier, 0.0f);
    if (s.simulationSpace == ParticleSimulationSpace::Local) {
        gravity = GetTransform()->InverseTransformDirection(gravity);
    }
    std::erase_if(_particles, [&](Particle& p) {
        p.age += deltaSeconds;
        return p.age >= p.lifetime;
    });
    for (Particle& p : _particles) {
        p.velocity += gravity * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
        float life = p.age / p.lifetime;
        p.size = p.startSize * s.sizeOverLifetime.Evaluate(life);
        p.color = Tinted(p.startColor, s.colorOverLifetime.Evaluate(life));
    }
    if (_emitting) {
        Emission(deltaSeconds);
    }
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
    }
}

void ParticleSystem::OnEnable() {
    if (!_seeded) {
        // FNV-1a of the name: the same effect scatters the same way in every run.
        std::uint64_t seed = 1469598103934665603ull;
        for (unsigned char c : GetGameObject()->Name()) {
            seed = (seed ^ c) * 1099511628211ull;
        }
        _random.SetSeed(seed);
        _seeded = true;
    }
    GetWorld().GetOrAddSystem<ParticleSimulation>().Add(*this);
    if (_settings.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    GetWorld().GetOrAddSystem<ParticleSimulation>().Remove(*this);
    // Particles go with the object; an effect taken from a pool starts clean.
    _playing = false;
    _emitting = false;
    _particles.clear();
}

}  // namespace isles
