#pragma once

#include "framework/di/InjectedMono.h"
#include "game/resources/ResourceType.h"

namespace isles {

class ResourcesView;
class Transform;
class UpgradeUIItem;

// What an item of a price canvas is made for: its kind and the element it goes under.
struct OnCreateNewUpgradeUI {
    ResourceType type = ResourceType::Wood;
    Transform* _parent = nullptr;
};

// Makes the items of every price canvas of the scene from one template, each with its kind's
// picture.
class UpgradesUICreator final : public InjectedMono {
public:
    static void Describe(ClassInfo<UpgradesUICreator>& c);

    UpgradesUICreator() = default;
    UpgradesUICreator(const UpgradesUICreator& other)
        : InjectedMono(other),
          _resourceView(other._resourceView),
          _upgradeUiTemplate(other._upgradeUiTemplate) {}

    // A copy of the template under obj._parent (keeping its world placement) showing the kind's
    // picture; nullptr without a template.
    UpgradeUIItem* CreateUI(const OnCreateNewUpgradeUI& obj);

private:
    const ResourcesView* _resourceView = nullptr;
    UpgradeUIItem* _upgradeUiTemplate = nullptr;
};

}  // namespace isles
