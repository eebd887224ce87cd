#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/analytics/Adjust.h"
#include "engine/platform/analytics/AnalyticsSdks.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/RenderSettings.h"
#include "framework/flow/FirstScene.h"
#include "framework/services/AdjustSettings.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::AnalyticsCalls;
using ::testing::ElementsAre;
using testing::FlowBuild;
using ::testing::IsEmpty;
using testing::TestWorld;

class FirstSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv(AdjustSettings::AppTokenVariable);
        ResetAnalyticsSdks();
        RenderSettings::Shadows() = ShadowQuality::Disable;
        std::vector<SceneEntry> build = FlowBuild(3);
        build[0] = testing::LevelEntry("Boot", [](Scene& scene, GameObject& system) {
            testing::AddFlowServices(system);
            scene.CreateObject("FirstScene")->AddComponent<FirstScene>();
        });
        t.world.Scenes().SetBuildList(std::move(build));
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0));
        PlatformCalls::Clear();
    }
    void TearDown() override { unsetenv(AdjustSettings::AppTokenVariable); }

    FirstScene& Boot() { return *t.scene().FindObjectOfType<FirstScene>(); }

    ScopedPrefs prefs;
    TestWorld t;
};

TEST_F(FirstSceneTest, BootStartsTheServicesThenSetsTheFrameRateThenLoadsTheSavedLevel) {
    prefs.Store().SetInt("CurrentScene", 2);
    t.Frames(1);
    EXPECT_THAT(AnalyticsCalls(), IsEmpty()) << "the first frame only waits";
    EXPECT_EQ(RenderSettings::Shadows(), ShadowQuality::Disable);

    t.Frames(1);
    EXPECT_THAT(AnalyticsCalls(),
                ElementsAre("Facebook.Init {}", "GameAnalytics.Initialize {}", "Tarsel.GameStart {}",
                            R"(Tarsel.SetDebugOverlayVisible {"visible":false})"));
    EXPECT_EQ(RenderSettings::Shadows(), ShadowQuality::All);
    EXPECT_EQ(t.world.GetTime().targetFrameRate, -1);
    EXPECT_FALSE(t.world.Scenes().HasPendingLoad());

    t.Frames(1);
    EXPECT_EQ(t.world.GetTime().targetFrameRate, 60);
    EXPECT_TRUE(t.world.Scenes().HasPendingLoad());
    EXPECT_EQ(t.scene().BuildIndex(), 0) << "the load takes effect in the next frame";

    t.Frames(1);
    EXPECT_EQ(t.scene().BuildIndex(), 2);
    EXPECT_FALSE(AdjustSdk::IsStarted()) << "no app token is configured";
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(FirstSceneTest, AFacebookSdkAlreadyRunningGetsTheAppActivationInstead) {
    Boot().TarselV3();
    PlatformCalls::Clear();
    Boot().TarselV3();
    EXPECT_EQ(AnalyticsCalls().front(), "Facebook.ActivateApp {}");
    EXPECT_THAT(AnalyticsCalls("Facebook.Init"), IsEmpty());
}

TEST_F(FirstSceneTest, AdjustStartsOnlyWithAnAppTokenAndTheTokenIsNeverRecordedOrLogged) {
    Boot().TarselV3();
    EXPECT_THAT(AnalyticsCalls("Adjust.Start"), IsEmpty());
    EXPECT_EQ(t.scene().FindObject("Adjust"), nullptr);

    setenv(AdjustSettings::AppTokenVariable, "tok-0123-secret", 1);
    PlatformCalls::Clear();
    Boot().TarselV3();
    EXPECT_THAT(AnalyticsCalls("Adjust.Start"),
                ElementsAre(R"({"allowSuppressLogLevel":true,"environment":"production","logLevel":"info",)"
                            R"("sendInBackground":true,"tokenSet":true})"));
    GameObject* adjust = t.scene().FindObject("Adjust");
    ASSERT_NE(adjust, nullptr);
    EXPECT_NE(adjust->GetComponent<Adjust>(), nullptr);
    EXPECT_TRUE(AdjustSdk::IsStarted());
    for (const std::string& call : AnalyticsCalls()) {
        EXPECT_EQ(call.find("tok-0123"), std::string::npos) << call;
    }
    for (const LogEntry& entry : t.log.Entries()) {
        EXPECT_EQ(entry.text.find("tok-0123"), std::string::npos) << entry.text;
    }
}

}  // namespace
}  // namespace isles
