#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/services/AdsSystem.h"
#include "framework/services/FakeAdsProvider.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// A network that has no ad to show until told, and reports later, when the test says so.
class SlowProvider final : public IAdsProvider {
public:
    void Init() override { ++inits; }
    bool IsAvailable() override { return available; }
    void ShowAds(OnFinish onFinish) override { pending.push_back(std::move(onFinish)); }

    int inits = 0;
    bool available = false;
    std::vector<OnFinish> pending;
};

// A service that installs the slow network in place of the fake one.
class SlowAdsSystem : public AdsSystem {
public:
    static void Describe(ClassInfo<SlowAdsSystem>& c) { c.Base<AdsSystem>(); }
    void Init() override {
        _adsProvider = std::make_unique<SlowProvider>();
        _adsProvider->Init();
    }
};

TEST(AdsSystemTest, TheFakeProviderReportsAWatchedAdAtOnceAndLaterScenesKeepTheProvider) {
    TestWorld t;
    auto* ads = t.Create("System")->AddComponent<AdsSystem>();
    ads->Init();
    IAdsProvider* provider = AdsSystem::Provider();
    ASSERT_NE(dynamic_cast<FakeAdsProvider*>(provider), nullptr);
    EXPECT_TRUE(ads->IsAvailable());
    std::vector<bool> outcomes;
    ads->ShowAds([&outcomes](bool watched) { outcomes.push_back(watched); });
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    ads->ShowAds(nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);

    t.world.Scenes().CreateEmptyScene("Next level");
    t.Create("System")->AddComponent<AdsSystem>();
    EXPECT_EQ(AdsSystem::Provider(), provider) << "later scenes reuse the provider of the run";
}

TEST(AdsSystemTest, ADerivedServiceInstallsItsProviderWhoseOutcomeIsPassedOnWhenItComes) {
    TestWorld t;
    auto* ads = t.Create("System")->AddComponent<SlowAdsSystem>();
    ads->Init();
    auto* slow = dynamic_cast<SlowProvider*>(AdsSystem::Provider());
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->inits, 1);

    std::vector<bool> outcomes;
    auto record = [&outcomes](bool watched) { outcomes.push_back(watched); };
    ads->ShowAds(record);
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "nothing available";
    slow->available = true;
    ads->ShowAds(record);
    EXPECT_EQ(outcomes.size(), 1u);
    ASSERT_EQ(slow->pending.size(), 1u);
    slow->pending[0](true);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));

    // Later tests of the run find the fake provider again.
    t.Create("Plain")->AddComponent<AdsSystem>()->Init();
}

}  // namespace
}  // namespace isles
