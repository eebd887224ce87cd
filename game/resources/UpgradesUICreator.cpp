#include "game/resources/UpgradesUICreator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/resources/ResourcesView.h"
#include "game/resources/UpgradeUIItem.h"

namespace isles {

void UpgradesUICreator::Describe(ClassInfo<UpgradesUICreator>& c) {
    c.Base<InjectedMono>();
    c.Field("_resourceView", &UpgradesUICreator::_resourceView);
    c.Field("_upgradeUiTemplate", &UpgradesUICreator::_upgradeUiTemplate);
}

UpgradeUIItem* UpgradesUICreator::CreateUI(const OnCreateNewUpgradeUI& obj) {
    if (!_upgradeUiTemplate) {
        Log::Error(
            "UpgradesUICreator on '{}' has no item template (_upgradeUiTemplate); price canvases stay empty",
            GetGameObject()->Name());
        return nullptr;
    }
    GameObject* copy = Instantiate(*_upgradeUiTemplate->GetGameObject());
    copy->GetTransform()->SetParent(obj._parent, true);
    auto* item = copy->GetComponent<UpgradeUIItem>();
    item->UpdateImage(_resourceView ? _resourceView->ReturnSpriteByType(obj.type) : std::string());
    return item;
}

}  // namespace isles
