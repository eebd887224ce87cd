#pragma once

#include "engine/core/Object.h"
#include "framework/di/InjectedMono.h"

namespace isles {

class PlayerController;
class Transform;

// Eases its object after the player: each frame it covers the fraction frame time × speed of the
// distance still between them (all of it once that reaches 1).
class LerpToPlayer final : public InjectedMono {
public:
    static void Describe(ClassInfo<LerpToPlayer>& c);

    LerpToPlayer() = default;
    LerpToPlayer(const LerpToPlayer& other) : InjectedMono(other), _lerpSpeed(other._lerpSpeed) {}

    void OnSyncStart() override;
    void Update() override;

private:
    PlayerController* _playerController = nullptr;
    float _lerpSpeed = 1.0f;
    // A handle: the player may go first.
    Ref<Transform> _playerTransform;
};

}  // namespace isles
