#include "game/resources/ResourcesTaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/resources/HouseArea.h"
#include "game/resources/HouseCanvasUpdate.h"

namespace isles {

namespace {

int* Find(ResourceCounts& counts, ResourceType type) {
    auto found =
        std::find_if(counts.begin(), counts.end(), [type](const auto& c) { return c.first == type; });
    return found == counts.end() ? nullptr : &found->second;
}

int Read(const ResourceCounts& counts, ResourceType type) {
    auto found =
        std::find_if(counts.begin(), counts.end(), [type](const auto& c) { return c.first == type; });
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

void ResourcesTaker::Describe(ClassInfo<ResourcesTaker>& c) {
    c.Base<Component>();
}

void ResourcesTaker::Awake() {
    _houseCanvasUpdate = GetComponentInChildren<HouseCanvasUpdate>(true);
    _houseArea = GetComponentInParent<HouseArea>(true);
    _boxCollider = GetComponent<BoxCollider>();
}

void ResourcesTaker::SetResourceTypeAndCount(const std::vector<Upgrade>& upgrades) {
    _resourcesToUpgrade.clear();
    _resourcesDropped.clear();
    _upgraded = false;
    for (const Upgrade& upgrade : upgrades) {
        if (Find(_resourcesToUpgrade, upgrade.resourceType)) {
            Log::Error("ResourcesTaker '{}': the price lists {} more than once; only the first line counts",
                       GetGameObject()->Name(), EnumToName(upgrade.resourceType));
            continue;
        }
        int needed = upgrade.resourceCountNeeded;
        if (needed < 0) {
            Log::Error("ResourcesTaker '{}': the price of {} is negative ({}); it is taken as 0",
                       GetGameObject()->Name(), EnumToName(upgrade.resourceType), needed);
            needed = 0;
        }
        _resourcesToUpgrade.emplace_back(upgrade.resourceType, needed);
        _resourcesDropped.emplace_back(upgrade.resourceType, 0);
        if (_houseCanvasUpdate) {
            _houseCanvasUpdate->AddNewUpgrade(Upgrade{upgrade.resourceType, needed, upgrade.isInitialized});
        }
    }
    GetResources();
}

void ResourcesTaker::GetResources() {
    for (auto& [type, delivered] : _resourcesDropped) {
        int* need = Find(_resourcesToUpgrade, type);
        const int saved = PlayerPrefs::GetInt(ResourceKey(type), 0);
        // A count the price cannot hold (the price was lowered, or the value is damaged) pays that
        // line in full; a taker left owing a negative need could never complete.
        const int taken = std::clamp(saved, 0, *need);
        if (taken != saved) {
            Log::Warning(
                "ResourcesTaker '{}': {} saved delivered pieces of {} do not fit a need of {}; {} are "
                "counted",
                GetGameObject()->Name(), saved, EnumToName(type), *need, taken);
        }
        *need -= taken;
        delivered += taken;
        if (_houseCanvasUpdate) {
            _houseCanvasUpdate->UpdateResourcesCount(type, *need);
        }
    }
}

ResourceCounts ResourcesTaker::ReturnNeededResource() const {
    ResourceCounts needed;
    for (const auto& [type, need] : _resourcesToUpgrade) {
        if (need != 0) {
            needed.emplace_back(type, need);
        }
    }
    return needed;
}

void ResourcesTaker::DecreaseResourceCount(ResourceType type) {
    int* need = Find(_resourcesToUpgrade, type);
    if (!need) {
        return;
    }
    const bool wanted = *need > 0;
    if (wanted) {
        --*need;
    }
    ++*Find(_resourcesDropped, type);
    if (_upgraded) {
        // The price is paid and its progress reset; a late piece must not store progress again.
        return;
    }
    SaveResources();
    if (_houseCanvasUpdate) {
        _houseCanvasUpdate->UpdateResourcesCount(type, *need);
    }
    if (wanted && CollectedAllResources()) {
        CompleteUpgrade();
    }
}

bool ResourcesTaker::CollectedAllResources() const {
    return std::all_of(_resourcesToUpgrade.begin(), _resourcesToUpgrade.end(),
                       [](const auto& c) { return c.second == 0; });
}

bool ResourcesTaker::IsPaidButNotUpgraded() const {
    return !_upgraded && !_resourcesToUpgrade.empty() && CollectedAllResources();
}

void ResourcesTaker::CompleteUpgrade() {
    if (_upgraded) {
        return;
    }
    _upgraded = true;
    ResetSavedResources();
    if (_houseArea) {
        _houseArea->Upgrade();
    }
}

void ResourcesTaker::SaveResources() {
    for (const auto& [type, delivered] : _resourcesDropped) {
        PlayerPrefs::SetInt(ResourceKey(type), delivered);
    }
}

void ResourcesTaker::ResetSavedResources() {
    for (const auto& [type, delivered] : _resourcesDropped) {
        PlayerPrefs::SetInt(ResourceKey(type), 0);
    }
}

void ResourcesTaker::IsLastObject() {
    if (_houseCanvasUpdate) {
        _houseCanvasUpdate->GetGameObject()->SetActive(false);
    }
    if (_boxCollider) {
        _boxCollider->SetEnabled(false);
    }
    SetEnabled(false);
}

std::string ResourcesTaker::ResourceKey(ResourceType type) const {
    const std::string area = _houseArea ? _houseArea->GetGameObject()->Name() : std::string();
    return area + "/" + GetGameObject()->Name() + "/" + std::string(EnumToName(type));
}

int ResourcesTaker::RemainingNeed(ResourceType type) const {
    return Read(_resourcesToUpgrade, type);
}

int ResourcesTaker::Delivered(ResourceType type) const {
    return Read(_resourcesDropped, type);
}

}  // namespace isles
