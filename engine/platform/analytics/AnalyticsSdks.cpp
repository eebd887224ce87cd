#include "engine/platform/analytics/AnalyticsSdks.h"

#include "engine/platform/PlatformCalls.h"
#include "engine/platform/analytics/Adjust.h"

namespace isles {

namespace {

bool gameAnalyticsInitialized = false;
bool facebookInitialized = false;
bool tarselInitialized = false;
bool adjustStarted = false;
bool tarselOverlayVisible = true;

const char* StatusName(GameAnalyticsSdk::ProgressionStatus status) {
    switch (status) {
        case GameAnalyticsSdk::ProgressionStatus::Start:
            return "Start";
        case GameAnalyticsSdk::ProgressionStatus::Complete:
            return "Complete";
        case GameAnalyticsSdk::ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

nlohmann::json Optional(std::optional<int> value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

void RecordLevel(const char* call, int level, int attempt, std::optional<int> score) {
    PlatformCalls::Record("analytics", std::string("Tarsel.") + call,
                          {{"level", level}, {"attempt", attempt}, {"score", Optional(score)}});
}

}  // namespace

void GameAnalyticsSdk::Initialize() {
    gameAnalyticsInitialized = true;
    PlatformCalls::Record("analytics", "GameAnalytics.Initialize", nlohmann::json::object());
}

bool GameAnalyticsSdk::IsInitialized() {
    return gameAnalyticsInitialized;
}

void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    PlatformCalls::Record("analytics", "GameAnalytics.NewProgressionEvent",
                          {{"status", StatusName(status)}, {"progression01", progression01}});
}

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventName) {
    PlatformCalls::Record("analytics", "GameAnalytics.NewDesignEvent", {{"eventName", eventName}});
}

bool FacebookSdk::IsInitialized() {
    return facebookInitialized;
}

void FacebookSdk::Init() {
    facebookInitialized = true;
    PlatformCalls::Record("analytics", "Facebook.Init", nlohmann::json::object());
}

void FacebookSdk::ActivateApp() {
    PlatformCalls::Record("analytics", "Facebook.ActivateApp", nlohmann::json::object());
}

void FacebookSdk::LogAppEvent(const std::string& name, float value,
                              const std::map<std::string, int>& intParameters,
                              const std::map<std::string, std::string>& textParameters) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, number] : intParameters) {
        parameters[key] = number;
    }
    for (const auto& [key, text] : textParameters) {
        parameters[key] = text;
    }
    PlatformCalls::Record("analytics", "Facebook.LogAppEvent",
                          {{"name", name}, {"value", value}, {"parameters", parameters}});
}

void TarselSdk::Initialize() {
    tarselInitialized = true;
    PlatformCalls::Record("analytics", "Tarsel.Initialize", nlohmann::json::object());
}

bool TarselSdk::IsInitialized() {
    return tarselInitialized;
}

void TarselSdk::LevelStart(int level, int attempt, std::optional<int> score) {
    RecordLevel("LevelStart", level, attempt, score);
}

void TarselSdk::LevelComplete(int level, int attempt, std::optional<int> score) {
    RecordLevel("LevelComplete", level, attempt, score);
}

void TarselSdk::LevelFail(int level, int attempt, std::optional<int> score) {
    RecordLevel("LevelFail", level, attempt, score);
}

void TarselSdk::LevelRestart(int level, int attempt) {
    RecordLevel("LevelRestart", level, attempt, std::nullopt);
}

void TarselSdk::DebugEvent(const std::string& message) {
    PlatformCalls::Record("analytics", "Tarsel.DebugEvent", {{"message", message}});
}

void TarselSdk::GameStart() {
    PlatformCalls::Record("analytics", "Tarsel.GameStart", nlohmann::json::object());
}

void TarselSdk::SetDebugOverlayVisible(bool visible) {
    tarselOverlayVisible = visible;
    PlatformCalls::Record("analytics", "Tarsel.SetDebugOverlayVisible", {{"visible", visible}});
}

bool TarselSdk::IsDebugOverlayVisible() {
    return tarselOverlayVisible;
}

void AdjustSdk::Start(const AdjustConfig& config) {
    adjustStarted = !config.appToken.empty();
    // The token itself stays out of every record.
    PlatformCalls::Record("analytics", "Adjust.Start",
                          {{"tokenSet", !config.appToken.empty()},
                           {"environment", EnumToName(config.environment)},
                           {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                           {"logLevel", EnumToName(config.logLevel)},
                           {"sendInBackground", config.sendInBackground}});
}

bool AdjustSdk::IsStarted() {
    return adjustStarted;
}

void ResetAnalyticsSdks() {
    gameAnalyticsInitialized = false;
    facebookInitialized = false;
    tarselInitialized = false;
    adjustStarted = false;
    tarselOverlayVisible = true;
}

}  // namespace isles
