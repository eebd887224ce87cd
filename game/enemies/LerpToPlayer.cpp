#include "game/enemies/LerpToPlayer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/PlayerController.h"

namespace isles {

void LerpToPlayer::Describe(ClassInfo<LerpToPlayer>& c) {
    c.Base<InjectedMono>();
    c.Find("_playerController", &LerpToPlayer::_playerController);
    c.Field("_lerpSpeed", &LerpToPlayer::_lerpSpeed);
}

void LerpToPlayer::OnSyncStart() {
    if (_playerController) {
        _playerTransform = _playerController->GetTransform();
    }
}

void LerpToPlayer::Update() {
    Transform* player = _playerTransform.Get();
    if (!player) {
        return;
    }
    const float t = std::clamp(GetWorld().GetTime().deltaTime * _lerpSpeed, 0.0f, 1.0f);
    const Vec3 p = GetTransform()->Position();
    GetTransform()->SetPosition(p + (player->Position() - p) * t);
}

}  // namespace isles
