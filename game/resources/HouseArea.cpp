#include "game/resources/HouseArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/signals/SignalBus.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/OnTriggerParticles.h"
#include "game/resources/ICannon.h"
#include "game/resources/ResourcesTaker.h"
#include "game/resources/UpgradeConfig.h"

namespace isles {

void HouseArea::Describe(ClassInfo<HouseArea>& c) {
    c.Base<InjectedMono>();
    c.Find("_playerController", &HouseArea::_playerController);
    c.Field("_isCannon", &HouseArea::_isCannon);
    c.Field("_initialHouseLevel", &HouseArea::_initialHouseLevel);
    c.Field("_houseName", &HouseArea::_houseName);
    c.Field("_upgradeConfigs", &HouseArea::_upgradeConfigs);
    c.Field("_playerConfigs", &HouseArea::_playerConfigs);
}

HouseArea::HouseArea(const HouseArea& other)
    : InjectedMono(other),
      _isCannon(other._isCannon),
      _initialHouseLevel(other._initialHouseLevel),
      _houseName(other._houseName),
      _upgradeConfigs(other._upgradeConfigs),
      _playerConfigs(other._playerConfigs) {}

void HouseArea::OnSyncStart() {
    _houses = GetGameObject()->GetComponentsInChildren<ResourcesTaker>();
    if (_houses.empty()) {
        Log::Error("HouseArea '{}' has no ResourcesTaker below it: it has no levels to show",
                   GetGameObject()->Name());
    }
    InitializeHouse(true);
}

Routine HouseArea::OnSyncLastCallRoutine() {
    co_await NextFrame{};
    FirstStartUpgrade();
}

int HouseArea::StoredLevel() const {
    return std::max({PlayerPrefs::GetInt(LevelKey(), 0), _initialHouseLevel, 0});
}

void HouseArea::InitializeHouse(bool firstInitialize) {
    _houseUpgradeIndex = StoredLevel();
    if (_houses.empty()) {
        return;
    }
    const std::size_t last = _houses.size() - 1;
    for (std::size_t i = 0; i < _houses.size(); ++i) {
        ResourcesTaker* taker = _houses[i];
        if (firstInitialize) {
            if (i < _upgradeConfigs.size() && _upgradeConfigs[i]) {
                taker->SetResourceTypeAndCount(_upgradeConfigs[i]->upgrades);
            }
            if (i == last) {
                // A finished cannon takes nothing.
                if (auto* cannon = taker->GetComponent<ICannon>()) {
                    cannon->SwitchState(false);
                }
            }
        }
        taker->GetGameObject()->SetActive(false);
    }
    if (_houseUpgradeIndex < static_cast<int>(last)) {
        _houses[_houseUpgradeIndex]->GetGameObject()->SetActive(true);
        return;
    }
    _houses[last]->GetGameObject()->SetActive(true);
    _houses[last]->IsLastObject();
    SetEnabled(false);
}

void HouseArea::FirstStartUpgrade() {
    const int level = StoredLevel();
    _houseUpgradeIndex = level;
    if (!_isCannon && _playerController) {
        // N takers make N - 1 upgrades; a level stored beyond the last replays those and no more.
        const int upgrades = std::max(static_cast<int>(_houses.size()) - 1, 0);
        for (int i = 0; i < upgrades && i < level; ++i) {
            if (i < static_cast<int>(_playerConfigs.size()) && _playerConfigs[i]) {
                _playerController->UpdatePlayerParameters(*_playerConfigs[i], false);
            } else {
                Log::Error("HouseArea '{}' has no character upgrade (_playerConfigs) for level {}",
                           GetGameObject()->Name(), i);
            }
        }
    }
    if (ResourcesTaker* current = IsFinished() ? nullptr : CurrentTaker();
        current && current->IsPaidButNotUpgraded()) {
        current->CompleteUpgrade();
    }
}

void HouseArea::Upgrade() {
    if (_houses.empty() || IsFinished()) {
        Log::Warning("HouseArea '{}' is finished; there is no level left to upgrade to",
                     GetGameObject()->Name());
        return;
    }
    if (!_isCannon && _playerController) {
        if (_houseUpgradeIndex < static_cast<int>(_playerConfigs.size()) &&
            _playerConfigs[_houseUpgradeIndex]) {
            _playerController->UpdatePlayerParameters(*_playerConfigs[_houseUpgradeIndex], true);
        } else {
            Log::Error("HouseArea '{}' has no character upgrade (_playerConfigs) for level {}",
                       GetGameObject()->Name(), _houseUpgradeIndex);
        }
    }
    _houseUpgradeIndex += 1;
    PlayerPrefs::SetInt(LevelKey(), _houseUpgradeIndex);
    InitializeHouse(false);
    if (_signalBus) {
        _signalBus->Fire(OnTriggerParticles(ParticlesType::HouseUpgrade, GetTransform()->Position()));
    }
}

std::string HouseArea::HouseName() const {
    return _houseName.empty() ? GetGameObject()->Name() : _houseName;
}

std::string HouseArea::LevelKey() const {
    Scene* scene = GetWorld().ActiveScene();
    return HouseName() + (scene ? scene->Name() : std::string());
}

ResourcesTaker* HouseArea::CurrentTaker() const {
    if (_houses.empty()) {
        return nullptr;
    }
    return _houses[std::min(static_cast<std::size_t>(_houseUpgradeIndex), _houses.size() - 1)];
}

bool HouseArea::IsFinished() const {
    return _houseUpgradeIndex >= static_cast<int>(_houses.size()) - 1;
}

}  // namespace isles
