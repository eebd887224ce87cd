#pragma once

#include <string>
#include <vector>

#include "framework/di/InjectedMono.h"

namespace isles {

class PlayerController;
class PlayerUpgradeConfig;
class ResourcesTaker;
class UpgradeConfig;

// A house that grows in levels, or a cannon built in stages. Each level is a taker object below
// the area, in hierarchy order: the model of that level with the price of the next one. Only the
// current level's taker is shown; the last one is the finished house or cannon and takes nothing.
// Completing a level plays the upgrade effect, saves the level and (for a house) upgrades the
// character with that level's parameter set. When the scene loads again the area comes back at
// its saved level and gives the character again, without the glow, every upgrade it gave before.
//
// The level is stored under the house name (the area object's name unless one is set) followed by
// the scene name, so each level scene keeps its own.
class HouseArea final : public InjectedMono {
public:
    static void Describe(ClassInfo<HouseArea>& c);

    HouseArea() = default;
    // A copy carries the editor settings, at no level yet.
    HouseArea(const HouseArea& other);

    // Collects the takers and shows the saved level, setting every taker's price.
    void OnSyncStart() override;
    // One frame after start, gives the character the upgrades of the levels already reached.
    Routine OnSyncLastCallRoutine() override;

    // Reads the saved level and shows its taker; with firstInitialize also sets the prices.
    void InitializeHouse(bool firstInitialize);
    // Replays the character upgrades of the levels below the saved one, without the glow. A
    // current taker found already paid (its saved progress covers its price) is completed then.
    void FirstStartUpgrade();
    // Completes the current level. Called by the current taker once its price is paid; nothing
    // for a finished area.
    void Upgrade();

    // The preference key of the area's level.
    std::string LevelKey() const;
    // The current level.
    int HouseUpgradeIndex() const { return _houseUpgradeIndex; }
    // The taker of every level, in order; the current one is at HouseUpgradeIndex().
    const std::vector<ResourcesTaker*>& Houses() const { return _houses; }
    // The taker shown now (the finished one at the last level), or nullptr without takers.
    ResourcesTaker* CurrentTaker() const;
    // True once the last level is reached.
    bool IsFinished() const;
    bool IsCannon() const { return _isCannon; }
    // The name the level is saved under: the one set in the editor, else the area object's own.
    std::string HouseName() const;

private:
    // The level saved under the area's key, raised to the initial level.
    int StoredLevel() const;

    PlayerController* _playerController = nullptr;
    bool _isCannon = false;
    int _initialHouseLevel = 0;
    std::string _houseName;
    std::vector<ResourcesTaker*> _houses;
    std::vector<const UpgradeConfig*> _upgradeConfigs;
    std::vector<const PlayerUpgradeConfig*> _playerConfigs;
    int _houseUpgradeIndex = 0;
};

}  // namespace isles
