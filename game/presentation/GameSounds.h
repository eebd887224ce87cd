#pragma once

#include <array>

#include "framework/di/InjectedMono.h"
#include "game/presentation/GameSound.h"
#include "game/resources/ResourceType.h"

namespace isles {

class SoundBank;
struct FinishSignal;
struct OnStartLevel;
struct OnTriggerParticles;
struct TriggerCamera;
struct UpdateResourceUI;

// Gives the level its sounds: synthesises the bank's effects once per run and plays them as the
// game's events come by (hits, pieces landing on the back, upgrades, the glide, the finish).
// Events that no signal announces call Play directly.
class GameSounds : public InjectedMono {
public:
    static void Describe(ClassInfo<GameSounds>& c);

    GameSounds() = default;
    GameSounds(const GameSounds& other) : InjectedMono(other), _bank(other._bank) {}

    // Plays a sound when the player's sound setting is on.
    static void Play(GameSound sound);

    // Registers the bank's effects with the sound output (once per run) and listens to the bus.
    void OnSyncStart() override;

    // For buttons' event lists: the tap of an interface button.
    void PlayTap();

private:
    // Plays the landing at most once a frame: pieces landing together are heard as one.
    void PlayLanding();
    void OnParticles(const OnTriggerParticles& signal);
    void OnResourceCount(const UpdateResourceUI& signal);
    void OnCamera(const TriggerCamera& signal);
    void OnFinish(const FinishSignal& signal);
    void OnStart(const OnStartLevel& signal);

    const SoundBank* _bank = nullptr;
    // The carried count of each kind at its last change, to tell a landing from a sale or a reset.
    std::array<int, 3> _carried{};
    long long _pieceLandFrame = -1;
};

}  // namespace isles
