#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/resources/ResourceType.h"
#include "game/resources/Upgrade.h"

namespace isles {

class BoxCollider;
class HouseArea;
class HouseCanvasUpdate;

// Counts per kind of piece, in the order of a price list.
using ResourceCounts = std::vector<std::pair<ResourceType, int>>;

// The spot where the character pays for one level of a house area. It knows what the level's
// upgrade still needs, counts the pieces that arrive from the character's stack, shows the
// remaining needs on its canvas, keeps what was delivered in the preferences (so that a half-paid
// upgrade survives leaving the level) and tells its house area to upgrade once everything is paid.
//
// Progress is stored per kind under "<house area object>/<taker object>/<Kind>": the pieces
// delivered towards the current price.
class ResourcesTaker final : public Component {
public:
    static void Describe(ClassInfo<ResourcesTaker>& c);

    ResourcesTaker() = default;
    // A copy is a taker with no price yet.
    ResourcesTaker(const ResourcesTaker& other) : Component(other) {}

    // Finds the canvas below, the house area above and the taker's own box collider.
    void Awake() override;

    // Sets the price (one line per kind; a kind listed again is ignored), builds the canvas items
    // and loads the saved progress.
    void SetResourceTypeAndCount(const std::vector<Upgrade>& upgrades);
    // Loads the saved progress. A saved count above the price (a price lowered since) pays that
    // line in full and no more.
    void GetResources();
    // The kinds still needed with their remaining counts, in price order; paid kinds left out.
    ResourceCounts ReturnNeededResource() const;
    // One piece of type has arrived. A piece that meets a need already paid still counts as
    // delivered, but only the piece that pays the last need completes the upgrade, and a taker
    // completes once.
    void DecreaseResourceCount(ResourceType type);
    // True when every remaining need is 0 (also for an empty price).
    bool CollectedAllResources() const;
    // True when the price has lines and all of them are paid, but the upgrade has not yet been
    // made (progress loaded as full).
    bool IsPaidButNotUpgraded() const;
    // Makes the upgrade of a paid price: the saved progress goes back to 0 and the house area
    // moves on. Nothing when already done.
    void CompleteUpgrade();
    // Writes every kind's delivered count, or 0 for every kind, to the preferences.
    void SaveResources();
    void ResetSavedResources();
    // The finished state: canvas hidden, collider and taker off.
    void IsLastObject();

    // The preference key of a kind's delivered count.
    std::string ResourceKey(ResourceType type) const;
    // Remaining need and delivered count of a kind; 0 for a kind not in the price.
    int RemainingNeed(ResourceType type) const;
    int Delivered(ResourceType type) const;
    // Remaining need per kind in price order, paid kinds included.
    const ResourceCounts& RemainingNeeds() const { return _resourcesToUpgrade; }
    HouseArea* GetHouseArea() const { return _houseArea; }

private:
    HouseCanvasUpdate* _houseCanvasUpdate = nullptr;
    HouseArea* _houseArea = nullptr;
    BoxCollider* _boxCollider = nullptr;
    ResourceCounts _resourcesToUpgrade;
    ResourceCounts _resourcesDropped;
    // The upgrade of this price has been made; later pieces change nothing that is saved.
    bool _upgraded = false;
};

}  // namespace isles
