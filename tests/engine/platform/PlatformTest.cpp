#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/analytics/Adjust.h"
#include "engine/platform/analytics/AnalyticsSdks.h"

namespace isles {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.web) << c.url;
    }
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only http and https"));
}

TEST(UrlOpenerTest, ARefusedAddressIsLoggedOnOneLineWithItsControlCharactersEscaped) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // Content can hold any address: written as it is, this one would add a forged line to the log.
    EXPECT_FALSE(UrlOpener::Open("x\n[error] Save file lost\r\t\x01\\"));
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find_first_of("\n\r\t\x01"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(R"('x\n[error] Save file lost\r\t\x01\\')"), std::string::npos) << errors[0];
}

TEST(PlatformCallsTest, SdkCallsAndPulsesAreRecordedWithTheirArguments) {
    PlatformCalls::Clear();
    int pulses = Haptics::PulseCount();
    Haptics::LightImpact();
    GameAnalyticsSdk::NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Start, "0001");
    TarselSdk::LevelStart(1, 1);
    AdjustSdk::Start(AdjustConfig("secret-token", AdjustEnvironment::Production, true));
    ASSERT_EQ(PlatformCalls::All().size(), 4u);
    EXPECT_EQ(Haptics::PulseCount(), pulses + 1);
    EXPECT_EQ(PlatformCalls::All()[0].kind, "haptic");
    const PlatformCall& progression = PlatformCalls::All()[1];
    EXPECT_EQ(progression.name, "GameAnalytics.NewProgressionEvent");
    EXPECT_EQ(progression.fields["status"], "Start");
    EXPECT_EQ(progression.fields["progression01"], "0001");
    EXPECT_TRUE(PlatformCalls::All()[2].fields["score"].is_null());
    EXPECT_EQ(PlatformCalls::All()[3].fields.dump().find("secret"), std::string::npos);
    EXPECT_EQ(PlatformCalls::OfKind("analytics").size(), 3u);
}

}  // namespace
}  // namespace isles
