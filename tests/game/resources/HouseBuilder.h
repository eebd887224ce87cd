#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/resources/HouseArea.h"
#include "game/resources/HouseCanvasUpdate.h"
#include "game/resources/ICannon.h"
#include "game/resources/ResourceTakerTrigger.h"
#include "game/resources/ResourcesTaker.h"
#include "game/resources/ResourcesView.h"
#include "game/resources/UpgradeConfig.h"
#include "game/resources/UpgradeUI.h"
#include "game/resources/UpgradeUIItem.h"
#include "game/resources/UpgradesUICreator.h"
#include "tests/game/resources/ResourceWorld.h"

namespace isles::testing {

// Records what the economy asks of a cannon.
class TestCannon final : public Component, public ICannon {
public:
    static void Describe(ClassInfo<TestCannon>& c) { c.Base<Component>(); }
    void SwitchState(bool value) override { states.push_back(value); }
    void SwitchAuraState(bool value) override { auras.push_back(value); }
    std::vector<bool> states;
    std::vector<bool> auras;
};

// What a house area built in code is made of.
struct HouseSetup {
    // The area object's name and the first part of its level key.
    std::string name = "Area";
    std::string houseName = "House";
    Vec3 position{8, 0, 0};
    // One taker per level, named "Level0", "Level1", ...
    int levels = 3;
    // The price of each level's upgrade; a level past the list has none.
    std::vector<std::vector<Upgrade>> prices;
    std::vector<PlayerUpgradeConfig*> characterUpgrades;
    bool canvas = true;
    // The last level carries a cannon.
    bool cannon = false;
    int initialLevel = 0;
};

struct House {
    HouseArea* area = nullptr;
    std::vector<ResourcesTaker*> takers;
    std::vector<ResourceTakerTrigger*> zones;
    std::vector<HouseCanvasUpdate*> canvases;
    TestCannon* cannon = nullptr;
};

// Builds house areas into a scene being loaded: each level a taker with a solid box, a zone (a
// 6 x 3 x 6 trigger box with its ResourceTakerTrigger) and a world-space price canvas whose
// panel is 100 x 40. The scene's item creator makes items from one template (a picture and a
// count text) with the pictures "wood", "stone" and "coal".
class HouseBuilder {
public:
    explicit HouseBuilder(Scene& scene) : _scene(scene) {
        _assets = scene.CreateObject("HouseAssets");
        _assets->SetActive(false);
    }

    UpgradeConfig* Price(std::vector<Upgrade> lines) {
        auto* config = _assets->AddComponent<UpgradeConfig>();
        config->upgrades = std::move(lines);
        return config;
    }

    PlayerUpgradeConfig* CharacterUpgrade(int health, int limit = 0) {
        auto* config = _assets->AddComponent<PlayerUpgradeConfig>();
        config->healthUpgrade = health;
        config->resourceLimitUpgrade = limit;
        return config;
    }

    UpgradesUICreator* Creator() {
        auto* views = _assets->AddComponent<ResourcesView>();
        views->views = {
            {ResourceType::Wood, "wood"}, {ResourceType::Stone, "stone"}, {ResourceType::Coal, "coal"}};
        GameObject* item = _scene.CreateObject("PriceItem", _assets->GetTransform());
        item->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
        GameObject* icon = _scene.CreateObject("Icon", item->GetTransform());
        icon->AddComponent<RectTransform>();
        auto* image = icon->AddComponent<Image>();
        GameObject* count = _scene.CreateObject("Count", item->GetTransform());
        count->AddComponent<RectTransform>();
        auto* text = count->AddComponent<Text>();
        text->SetText("authored");
        auto* ui = item->AddComponent<UpgradeUIItem>();
        SetField(*ui, "_image", "icon", {image});
        SetField(*ui, "_count", "count", {text});
        SetField(*ui, "_localScale", {2, 2, 2});
        auto* creator = _scene.CreateObject("PriceItems")->AddComponent<UpgradesUICreator>();
        SetField(*creator, "_resourceView", "views", {views});
        SetField(*creator, "_upgradeUiTemplate", "item", {ui});
        return creator;
    }

    House Build(const HouseSetup& setup) {
        House house;
        GameObject* areaObject = _scene.CreateObject(setup.name);
        areaObject->GetTransform()->SetPosition(setup.position);
        for (int i = 0; i < setup.levels; ++i) {
            GameObject* level = _scene.CreateObject("Level" + std::to_string(i), areaObject->GetTransform());
            level->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
            house.takers.push_back(level->AddComponent<ResourcesTaker>());
            if (setup.cannon && i == setup.levels - 1) {
                house.cannon = level->AddComponent<TestCannon>();
            }
            GameObject* zone = _scene.CreateObject("Zone", level->GetTransform());
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({6, 3, 6});
            box->SetIsTrigger(true);
            house.zones.push_back(zone->AddComponent<ResourceTakerTrigger>());
            if (setup.canvas) {
                GameObject* canvas = _scene.CreateObject("Canvas", level->GetTransform());
                canvas->GetTransform()->SetLocalPosition({0, 3, 0});
                canvas->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
                canvas->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
                house.canvases.push_back(canvas->AddComponent<HouseCanvasUpdate>());
                GameObject* panel = _scene.CreateObject("Panel", canvas->GetTransform());
                panel->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
                panel->AddComponent<UpgradeUI>();
            }
        }
        house.area = areaObject->AddComponent<HouseArea>();
        SetField(*house.area, "_houseName", setup.houseName);
        SetField(*house.area, "_isCannon", setup.cannon);
        SetField(*house.area, "_initialHouseLevel", setup.initialLevel);
        std::vector<Object*> prices;
        nlohmann::json names = nlohmann::json::array();
        for (const std::vector<Upgrade>& lines : setup.prices) {
            prices.push_back(Price(lines));
            names.push_back("price");
        }
        SetField(*house.area, "_upgradeConfigs", names, prices);
        std::vector<Object*> upgrades(setup.characterUpgrades.begin(), setup.characterUpgrades.end());
        SetField(*house.area, "_playerConfigs",
                 nlohmann::json(std::vector<std::string>(upgrades.size(), "up")), upgrades);
        return house;
    }

private:
    Scene& _scene;
    GameObject* _assets;
};

}  // namespace isles::testing
