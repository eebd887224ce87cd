#include "game/presentation/GameSounds.h"

#include <algorithm>
#include <string>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Sounds.h"
#include "framework/flow/SoundHandler.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnStartLevel.h"
#include "framework/signals/SignalBus.h"
#include "game/presentation/OnTriggerParticles.h"
#include "game/presentation/SoundBank.h"
#include "game/presentation/TriggerCamera.h"
#include "game/resources/UpdateResourceUI.h"

namespace isles {

namespace {

std::string NameOf(GameSound sound) {
    return std::string(EnumToName(sound));
}

void RegisterBank(const SoundBank& bank) {
    for (const SoundEffect& effect : bank.Effects) {
        std::string name = NameOf(effect.Sound);
        if (Sounds::IsRegistered(name)) {
            continue;
        }
        for (std::size_t i = 0; i < effect.Tones.size(); ++i) {
            std::string problem = Synth::Check(effect.Tones[i]);
            if (!problem.empty()) {
                Log::Error(bank.File() + ": sound " + name + ", tone " + std::to_string(i) +
                           " is left out: " + problem);
            }
        }
        std::vector<float> samples = Synth::Render(effect.Tones);
        float gain = std::clamp(effect.Gain, 0.0f, 1.0f);
        for (float& sample : samples) {
            sample *= gain;
        }
        Sounds::Register(name, std::move(samples));
    }
}

}  // namespace

void GameSounds::Describe(ClassInfo<GameSounds>& c) {
    c.Base<InjectedMono>();
    c.Field("_bank", &GameSounds::_bank);
    c.Method("PlayTap", &GameSounds::PlayTap);
}

void GameSounds::Play(GameSound sound) {
    SoundHandler::Play(NameOf(sound));
}

void GameSounds::OnSyncStart() {
    if (!_bank) {
        Log::Warning("GameSounds has no sound bank; the level stays silent");
    } else {
        RegisterBank(*_bank);
    }
    if (_signalBus) {
        _signalBus->Sub<&GameSounds::OnParticles>(this);
        _signalBus->Sub<&GameSounds::OnResourceCount>(this);
        _signalBus->Sub<&GameSounds::OnCamera>(this);
        _signalBus->Sub<&GameSounds::OnFinish>(this);
        _signalBus->Sub<&GameSounds::OnStart>(this);
    }
}

void GameSounds::PlayLanding() {
    long long frame = GetWorld().GetTime().frameCount;
    if (frame == _pieceLandFrame) {
        return;
    }
    _pieceLandFrame = frame;
    Play(GameSound::PieceLand);
}

void GameSounds::PlayTap() {
    Play(GameSound::Tap);
}

void GameSounds::OnParticles(const OnTriggerParticles& signal) {
    switch (signal.type) {
        case ParticlesType::Tree:
            Play(GameSound::HitWood);
            break;
        case ParticlesType::Stone:
            Play(GameSound::HitStone);
            break;
        case ParticlesType::Coal:
            Play(GameSound::HitCoal);
            break;
        case ParticlesType::HouseUpgrade:
            Play(GameSound::HouseUpgrade);
            break;
        case ParticlesType::Enemy:
        case ParticlesType::EnemySpawn:
            Play(GameSound::EnemyPuff);
            break;
        case ParticlesType::Cannon:
        case ParticlesType::Dragon:
            // The cannon's release and the dragon's fire play their own sounds where they happen.
            break;
    }
}

void GameSounds::OnResourceCount(const UpdateResourceUI& signal) {
    auto kind = static_cast<std::size_t>(signal._resourceType);
    if (kind >= _carried.size()) {
        return;
    }
    if (signal.count > _carried[kind]) {
        PlayLanding();
    }
    _carried[kind] = signal.count;
}

void GameSounds::OnCamera(const TriggerCamera& signal) {
    if (signal.CamerasType == CamerasType::Fly) {
        Play(GameSound::Glide);
    }
}

void GameSounds::OnFinish(const FinishSignal& signal) {
    Play(signal.IsWin ? GameSound::Win : GameSound::Lose);
}

void GameSounds::OnStart(const OnStartLevel&) {
    Play(GameSound::Tap);
}

}  // namespace isles
