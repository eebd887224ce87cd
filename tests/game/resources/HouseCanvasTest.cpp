#include <gtest/gtest.h>

#include "engine/prefs/ScopedPrefs.h"
#include "tests/game/resources/HouseBuilder.h"

namespace isles {
namespace {

using testing::House;
using testing::HouseBuilder;
using testing::HouseSetup;
using testing::ResourceWorld;
using enum ResourceType;

struct ShownItem {
    std::string sprite;
    std::string count;
    bool operator==(const ShownItem&) const = default;
};

// A house area whose first level costs the given price, its canvas filled at the start.
class HouseCanvasTest : public ::testing::Test {
protected:
    void Load(std::vector<Upgrade> price) {
        w.Load([&](Scene& scene) {
            HouseBuilder builder(scene);
            builder.Creator();
            HouseSetup setup;
            setup.prices = {price};
            house = builder.Build(setup);
        });
        w.t.Frames(2);
        canvas = house.canvases[0];
    }
    // The items shown, in price order.
    std::vector<ShownItem> Shown() const {
        std::vector<ShownItem> shown;
        for (const auto& [line, item] : canvas->Items()) {
            if (item->GetGameObject()->ActiveInHierarchy()) {
                shown.push_back({item->GetImage()->Sprite(), item->GetCount()->GetText()});
            }
        }
        return shown;
    }
    float PanelWidth() const {
        return canvas->GetTransform()
            ->Find("Panel")
            ->GetGameObject()
            ->GetComponent<RectTransform>()
            ->SizeDelta()
            .x;
    }

    ScopedPrefs prefs;
    ResourceWorld w;
    House house;
    HouseCanvasUpdate* canvas = nullptr;
};

TEST_F(HouseCanvasTest, OneItemPerPriceLineWithItsPictureAndCountOnAPanelSixUnitsWiderPerExtraItem) {
    struct Case {
        std::vector<Upgrade> price;
        std::vector<ShownItem> shown;
        float width;
    };
    const Case cases[] = {
        {{{Stone, 4}}, {{"stone", "4"}}, 100},
        {{{Wood, 3}, {Stone, 2}}, {{"wood", "3"}, {"stone", "2"}}, 106},
        {{{Coal, 1}, {Wood, 12}, {Stone, 5}}, {{"coal", "1"}, {"wood", "12"}, {"stone", "5"}}, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Load(c.price);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FLOAT_EQ(PanelWidth(), c.width);
        // Items sit under the panel at unit scale, whatever scale the template saved.
        for (const auto& [line, item] : canvas->Items()) {
            EXPECT_EQ(item->GetTransform()->Parent()->GetGameObject()->Name(), "Panel");
            EXPECT_EQ(item->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));
        }
    }
}

TEST_F(HouseCanvasTest, AnItemHidesWhenItsKindIsPaidUnlessItsLineKeepsItsAuthoredText) {
    Load({{Wood, 3}, {Stone, 2, true}});
    EXPECT_EQ(Shown(), (std::vector<ShownItem>{{"wood", "3"}, {"stone", "authored"}}));
    ResourcesTaker* taker = house.takers[0];
    taker->DecreaseResourceCount(Wood);
    EXPECT_EQ(Shown(), (std::vector<ShownItem>{{"wood", "2"}, {"stone", "authored"}}));
    taker->DecreaseResourceCount(Wood);
    taker->DecreaseResourceCount(Wood);
    taker->DecreaseResourceCount(Stone);
    taker->DecreaseResourceCount(Stone);
    // The taker is paid; its canvas kept the flagged line as authored.
    EXPECT_EQ(canvas->Items()[1].second->GetCount()->GetText(), "authored");
    EXPECT_TRUE(canvas->Items()[1].second->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(canvas->Items()[0].second->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace isles
