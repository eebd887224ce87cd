#pragma once

#include <utility>
#include <vector>

#include "framework/di/InjectedMono.h"
#include "game/resources/ResourceType.h"
#include "game/resources/Upgrade.h"

namespace isles {

class UpgradeUI;
class UpgradeUIItem;
class UpgradesUICreator;

// The canvas floating above a taker that shows what its price still needs: one item per price
// line with the kind's picture and the remaining count, hidden once its kind is paid (unless the
// line is marked isInitialized, which keeps the item's authored text and keeps it shown). The
// panel behind the items widens with every item.
class HouseCanvasUpdate final : public InjectedMono {
public:
    static void Describe(ClassInfo<HouseCanvasUpdate>& c);

    HouseCanvasUpdate() = default;
    HouseCanvasUpdate(const HouseCanvasUpdate& other) : InjectedMono(other) {}

    // Adds the item of one price line under the panel and shows the line's count.
    void AddNewUpgrade(const Upgrade& upgrade);
    // Shows the remaining need of a kind; below 1 the item is hidden for good.
    void UpdateResourcesCount(ResourceType type, int count);
    // The first line of that kind with its item; a default line and no item when there is none.
    std::pair<Upgrade, UpgradeUIItem*> ReturnUpgradeByType(ResourceType type) const;
    // Places a new item: no rotation, unit scale, at the panel's origin (the panel's layout
    // places it side by side with the others).
    void ArrangeUI(UpgradeUIItem& ui);
    // Widens the panel to the number of items.
    void ChangeUpgradeUIScale();

    // Price lines and their items, in the order they were added.
    const std::vector<std::pair<Upgrade, UpgradeUIItem*>>& Items() const { return _upgradesAndUI; }

private:
    UpgradesUICreator* _uiCreator = nullptr;
    UpgradeUI* _upgradeUI = nullptr;
    std::vector<std::pair<Upgrade, UpgradeUIItem*>> _upgradesAndUI;
};

}  // namespace isles
