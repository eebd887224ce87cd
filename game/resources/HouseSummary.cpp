#include "game/resources/HouseSummary.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/resources/HouseArea.h"
#include "game/resources/ResourcesTaker.h"

namespace isles {

nlohmann::json HouseSummary(const Scene& scene) {
    nlohmann::json houses = nlohmann::json::array();
    for (const HouseArea* area : scene.FindObjectsOfType<HouseArea>()) {
        nlohmann::json needs = nlohmann::json::object();
        if (const ResourcesTaker* taker = area->IsFinished() ? nullptr : area->CurrentTaker()) {
            for (const auto& [type, need] : taker->RemainingNeeds()) {
                needs[std::string(EnumToName(type))] = need;
            }
        }
        houses.push_back({{"name", area->GetGameObject()->Name()},
                          {"level", area->HouseUpgradeIndex()},
                          {"needs", needs}});
    }
    return houses;
}

}  // namespace isles
