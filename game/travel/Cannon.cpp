#include "game/travel/Cannon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/signals/OnSwitchControl.h"
#include "framework/signals/SignalBus.h"
#include "game/player/PlayerController.h"
#include "game/presentation/GameSounds.h"
#include "game/resources/ResourceTakerTrigger.h"
#include "game/travel/CannonTransformer.h"
#include "game/travel/CannonTrigger.h"
#include "game/travel/ShootByCannon.h"
#include "game/travel/ShootWithSliderValue.h"
#include "game/travel/Trajectory.h"

namespace isles {

namespace {
// Samples per segment when measuring the hop's curve.
constexpr int kPathResolution = 10;
}  // namespace

void Cannon::Describe(ClassInfo<Cannon>& c) {
    c.Base<InjectedMono>();
    c.Field("_cannonTransformer", &Cannon::_cannonTransformer);
    c.Field("_shootPosition", &Cannon::_shootPosition);
    c.Field("_targetIsland", &Cannon::_targetIsland);
    c.Field("_shootForce", &Cannon::_shootForce);
    c.Field("_shootDuration", &Cannon::_shootDuration);
    c.GetChild("_cannonTrigger", &Cannon::_cannonTrigger);
    c.GetChild("_resourceTakerTrigger", &Cannon::_resourceTakerTrigger);
    c.Sub<&Cannon::TriggerAnimation>("TriggerAnimation");
    c.Command("Shoot", &Cannon::ShootFromEditor);
}

void Cannon::OnSyncStart() {
    _trajectory = GetComponent<Trajectory>();
    if (_trajectory) {
        _trajectory->SetTarget(_targetIsland);
    }
    // Without a barrel nothing ever lets the character go: it would sit in the muzzle for good.
    if (!_cannonTransformer) {
        Log::Error("The cannon '{}' has no barrel (_cannonTransformer): it could never release the character",
                   GetGameObject()->Name());
    }
    if (!_shootPosition) {
        Log::Error("The cannon '{}' has no muzzle (_shootPosition): it holds the character where it enters",
                   GetGameObject()->Name());
    }
}

std::array<Vec3, 3> Cannon::ReturnPath(Vec3 playerPosition) const {
    Vec3 muzzle = _shootPosition ? _shootPosition->Position() : GetTransform()->Position();
    return {playerPosition, (playerPosition + muzzle) / 2.0f + Vec3{0.0f, kEntryLift, 0.0f}, muzzle};
}

void Cannon::ShootCannon(PlayerController* player, std::function<void()> action) {
    if (!player) {
        return;
    }
    Transform* character = player->GetTransform();
    std::array<Vec3, 3> path = ReturnPath(character->Position());
    player->EnterInCannon();
    player->SwitchRigidbodyState(false);
    character->SetParent(_shootPosition, true);
    Ref<Cannon> self(this);
    Ref<PlayerController> shot(player);
    Tweens::Path(character, path, kEntrySeconds, PathSpace::World, kPathResolution)
        .OnComplete([self, shot, action = std::move(action)] {
            if (action) {
                action();
            }
            if (Cannon* cannon = self.Get()) {
                cannon->Shoot(shot.Get());
            }
        });
}

void Cannon::Shoot(PlayerController* player) {
    _signalBus->Fire(ShootByCannon(player, {}, _shootForce, _shootDuration));
}

void Cannon::ShootFromEditor() {
    Shoot(GetGameObject()->GetScene()->FindObjectOfType<PlayerController>());
}

void Cannon::TriggerAnimation(ShootWithSliderValue obj) {
    if (!_cannonTransformer || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    Ref<Cannon> self(this);
    Ref<PlayerController> player(obj.player);
    _cannonTransformer->TriggerAnimation(kSwingSeconds, [self, player] {
        if (Cannon* cannon = self.Get()) {
            cannon->Release(player.Get());
        }
    });
}

void Cannon::Release(PlayerController* player) {
    _signalBus->Fire(OnSwitchControl(true));
    if (!player) {
        return;
    }
    // Every active cannon answers the slider; only the one holding the character is heard.
    if (_shootPosition && player->GetTransform()->Parent() == _shootPosition) {
        GameSounds::Play(GameSound::CannonRelease);
    }
    player->SwitchRigidbodyState(true);
    player->Float();
    Transform* character = player->GetTransform();
    character->SetParent(nullptr, true);
    Tweens::Rotate(character, Vec3::Zero(), kUprightSeconds);
}

void Cannon::SwitchState(bool value) {
    if (_resourceTakerTrigger) {
        _resourceTakerTrigger->GetGameObject()->SetActive(value);
    }
}

void Cannon::SwitchAuraState(bool value) {
    if (_cannonTrigger && _cannonTrigger->CanJump()) {
        _cannonTrigger->GetGameObject()->SetActive(value);
    }
}

}  // namespace isles
