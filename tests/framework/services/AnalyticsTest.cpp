#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/analytics/AnalyticsSdks.h"
#include "engine/prefs/ScopedPrefs.h"
#include "framework/services/AnalyticsHandler.h"
#include "framework/services/GameAnalyticsProvider.h"
#include "framework/services/LoggerAnalytics.h"
#include "framework/services/TarselProviderV2.h"
#include "framework/services/TarselProviderV3.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::AnalyticsCalls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;

// Records "<tag>.<operation>(<argument>)" for every call.
class RecordingProvider final : public IAnalytics {
public:
    RecordingProvider(std::string tag, std::vector<std::string>& calls)
        : _tag(std::move(tag)), _calls(calls) {}
    void CustomEvent(const std::string& id) override { Add("CustomEvent", id); }
    void LevelStart(int index) override { Add("LevelStart", std::to_string(index)); }
    void LevelFinish(int index) override { Add("LevelFinish", std::to_string(index)); }
    void FailLevel(int level) override { Add("FailLevel", std::to_string(level)); }
    void Restart(int level) override { Add("Restart", std::to_string(level)); }

private:
    void Add(const char* operation, const std::string& argument) {
        _calls.push_back(_tag + "." + operation + "(" + argument + ")");
    }
    std::string _tag;
    std::vector<std::string>& _calls;
};

TEST(AnalyticsHandlerTest, StartsTheTwoProvidersInOrder) {
    TestWorld t;
    auto* handler = t.Create("System")->AddComponent<AnalyticsHandler>();
    ASSERT_EQ(handler->Providers().size(), 2u);
    EXPECT_NE(dynamic_cast<TarselProviderV3*>(handler->Providers()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<GameAnalyticsProvider*>(handler->Providers()[1].get()), nullptr);
}

TEST(AnalyticsHandlerTest, EveryStartGoesOutButOnlyTheFirstTransitionOfAScene) {
    struct Case {
        const char* name;
        void (AnalyticsHandler::*first)(int);
        const char* sent;
    };
    const Case cases[] = {
        {"finish first", &AnalyticsHandler::LevelFinish, "LevelFinish"},
        {"fail first", &AnalyticsHandler::LevelFail, "FailLevel"},
        {"restart first", &AnalyticsHandler::Restart, "Restart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        auto* handler = t.Create("System")->AddComponent<AnalyticsHandler>();
        std::vector<std::string> calls;
        std::vector<std::unique_ptr<IAnalytics>> providers;
        providers.push_back(std::make_unique<RecordingProvider>("A", calls));
        providers.push_back(std::make_unique<RecordingProvider>("B", calls));
        handler->UseProviders(std::move(providers));

        handler->LevelStart(3);
        (handler->*c.first)(3);
        handler->LevelFinish(3);
        handler->LevelFail(3);
        handler->Restart(3);
        handler->CustomEvent("shop");
        handler->LevelStart(3);
        std::string a = std::string("A.") + c.sent + "(3)";
        std::string b = std::string("B.") + c.sent + "(3)";
        EXPECT_THAT(calls, ElementsAre("A.LevelStart(3)", "B.LevelStart(3)", a, b, "A.LevelStart(3)",
                                       "B.LevelStart(3)"));
    }
}

TEST(GameAnalyticsProviderTest, LevelNumbersHaveAtLeastFourDigits) {
    EXPECT_EQ(GameAnalyticsProvider::Padded(7), "0007");
    EXPECT_EQ(GameAnalyticsProvider::Padded(123), "0123");
    EXPECT_EQ(GameAnalyticsProvider::Padded(12345), "12345");
    EXPECT_EQ(GameAnalyticsProvider::Padded(0), "0000");
    EXPECT_EQ(GameAnalyticsProvider::Padded(-7), "-0007");
}

TEST(GameAnalyticsProviderTest, SendsProgressionAndDesignEventsAndInitialisesTheSdkOnlyOnce) {
    GameAnalyticsProvider first;
    PlatformCalls::Clear();
    GameAnalyticsProvider provider;
    provider.LevelStart(7);
    provider.LevelFinish(7);
    provider.FailLevel(8);
    provider.Restart(8);
    provider.CustomEvent("Shop_Open");
    EXPECT_THAT(
        AnalyticsCalls(),
        ElementsAre(R"(GameAnalytics.NewProgressionEvent {"progression01":"0007","status":"Start"})",
                    R"(GameAnalytics.NewProgressionEvent {"progression01":"0007","status":"Complete"})",
                    R"(GameAnalytics.NewProgressionEvent {"progression01":"0008","status":"Fail"})",
                    R"(GameAnalytics.NewDesignEvent {"eventName":"Restart_0008"})",
                    R"(GameAnalytics.NewProgressionEvent {"progression01":"0008","status":"Fail"})",
                    R"(GameAnalytics.NewDesignEvent {"eventName":"Shop_Open"})"));
}

TEST(TarselProviderV3Test, LevelEventsCarryTheAttemptCountedSinceTheLastCompletedLevel) {
    ScopedPrefs prefs;
    PlatformCalls::Clear();
    TarselProviderV3 provider;
    EXPECT_EQ(TarselProviderV3::Attempt(), 0);
    provider.LevelStart(3);
    provider.FailLevel(3);
    provider.Restart(3);
    provider.LevelStart(3);
    EXPECT_EQ(prefs.Store().GetInt("Attempt"), 2);
    provider.LevelFinish(3);
    EXPECT_EQ(prefs.Store().GetInt("Attempt"), 0);
    provider.LevelStart(4);
    provider.CustomEvent("hello");
    EXPECT_THAT(AnalyticsCalls(), ElementsAre(R"(Tarsel.LevelStart {"attempt":1,"level":3,"score":null})",
                                              R"(Tarsel.LevelFail {"attempt":1,"level":3,"score":null})",
                                              R"(Tarsel.LevelRestart {"attempt":1,"level":3,"score":null})",
                                              R"(Tarsel.LevelStart {"attempt":2,"level":3,"score":null})",
                                              R"(Tarsel.LevelComplete {"attempt":2,"level":3,"score":null})",
                                              R"(Tarsel.LevelStart {"attempt":1,"level":4,"score":null})",
                                              R"(Tarsel.DebugEvent {"message":"hello"})"));
}

TEST(TarselProviderV2Test, EachLevelEventIsASpentCreditsEventThenAnEventOfItsOwn) {
    ResetAnalyticsSdks();
    PlatformCalls::Clear();
    TarselProviderV2 provider;
    TarselProviderV2 second;
    EXPECT_THAT(AnalyticsCalls(), ElementsAre("Facebook.Init {}")) << "the SDK is initialised once";
    PlatformCalls::Clear();
    provider.LevelStart(5);
    provider.LevelFinish(5);
    provider.FailLevel(6);
    provider.Restart(6);
    provider.CustomEvent("booster");
    const char* credits = R"(Facebook.LogAppEvent {"name":"fb_mobile_spent_credits","parameters":{"level":)";
    auto event = [](const char* name, int level) {
        return "Facebook.LogAppEvent {\"name\":\"" + std::string(name) +
               "\",\"parameters\":{\"level\":" + std::to_string(level) +
               "},\"value\":" + std::to_string(level) + ".0}";
    };
    EXPECT_THAT(
        AnalyticsCalls(),
        ElementsAre(
            std::string(credits) + "5},\"value\":1.0}", event("level_start", 5),
            std::string(credits) + "5},\"value\":1.0}", event("level_finish", 5),
            std::string(credits) + "6},\"value\":1.0}", event("level_fail", 6),
            std::string(credits) + "6},\"value\":1.0}", event("level_restart", 6),
            R"(Facebook.LogAppEvent {"name":"fb_mobile_spent_credits","parameters":{"param":"booster"},"value":1.0})"));
}

TEST(LoggerAnalyticsTest, WritesOneColouredInformationLinePerEvent) {
    TestWorld t;
    LoggerAnalytics logger;
    logger.CustomEvent("x");
    logger.LevelStart(1);
    logger.LevelFinish(2);
    logger.FailLevel(3);
    logger.Restart(4);
    EXPECT_THAT(t.log.Texts(LogLevel::Info),
                ElementsAre("<color=red>Custom_x</color>", "<color=red>LevelStart_1</color>",
                            "<color=red>LevelFinish_2</color>", "<color=red>FailLevel_3</color>",
                            "<color=red>Restart_4</color>"));
}

}  // namespace
}  // namespace isles
