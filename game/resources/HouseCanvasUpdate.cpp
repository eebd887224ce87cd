#include "game/resources/HouseCanvasUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/resources/UpgradeUI.h"
#include "game/resources/UpgradeUIItem.h"
#include "game/resources/UpgradesUICreator.h"

namespace isles {

void HouseCanvasUpdate::Describe(ClassInfo<HouseCanvasUpdate>& c) {
    c.Base<InjectedMono>();
    c.Find("_uiCreator", &HouseCanvasUpdate::_uiCreator);
    c.GetChild("_upgradeUI", &HouseCanvasUpdate::_upgradeUI);
}

void HouseCanvasUpdate::AddNewUpgrade(const Upgrade& upgrade) {
    if (!_uiCreator || !_upgradeUI) {
        Log::Error(
            "HouseCanvasUpdate on '{}' needs an UpgradesUICreator in the scene and an UpgradeUI panel below "
            "it",
            GetGameObject()->Name());
        return;
    }
    UpgradeUIItem* item = _uiCreator->CreateUI({upgrade.resourceType, _upgradeUI->GetTransform()});
    if (!item) {
        return;
    }
    ArrangeUI(*item);
    _upgradesAndUI.emplace_back(upgrade, item);
    ChangeUpgradeUIScale();
    UpdateResourcesCount(upgrade.resourceType, upgrade.resourceCountNeeded);
}

void HouseCanvasUpdate::UpdateResourcesCount(ResourceType type, int count) {
    auto [upgrade, item] = ReturnUpgradeByType(type);
    if (!item || upgrade.isInitialized) {
        return;
    }
    if (count < 1) {
        item->GetGameObject()->SetActive(false);
        return;
    }
    item->UpdateCount(count);
}

std::pair<Upgrade, UpgradeUIItem*> HouseCanvasUpdate::ReturnUpgradeByType(ResourceType type) const {
    for (const auto& entry : _upgradesAndUI) {
        if (entry.first.resourceType == type) {
            return entry;
        }
    }
    return {Upgrade{}, nullptr};
}

void HouseCanvasUpdate::ArrangeUI(UpgradeUIItem& ui) {
    Transform* transform = ui.GetTransform();
    transform->SetLocalRotation(Quat{});
    transform->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = ui.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
    } else {
        transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void HouseCanvasUpdate::ChangeUpgradeUIScale() {
    _upgradeUI->ChangeSizeDelta(static_cast<int>(_upgradesAndUI.size()));
}

}  // namespace isles
