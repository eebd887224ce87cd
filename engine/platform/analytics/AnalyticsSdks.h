#pragma once

#include <map>
#include <optional>
#include <string>

namespace isles {

struct AdjustConfig;

// Stand-ins for the outside analytics SDKs. Each call is recorded with its exact arguments
// (PlatformCalls, kind "analytics", name "<Sdk>.<Call>"); a real SDK would send it on.

// GameAnalytics: progression and design events.
class GameAnalyticsSdk {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    static void Initialize();
    static bool IsInitialized();
    static void NewProgressionEvent(ProgressionStatus status, const std::string& progression01);
    static void NewDesignEvent(const std::string& eventName);
};

// Facebook app events.
class FacebookSdk {
public:
    static bool IsInitialized();
    // Initialises the SDK, without completion or visibility callbacks.
    static void Init();
    // The app-activation event, sent when the game starts with the SDK already initialised.
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, float value,
                            const std::map<std::string, int>& intParameters,
                            const std::map<std::string, std::string>& textParameters = {});
};

// The publisher's analytics SDK, with its debug overlay.
class TarselSdk {
public:
    static void Initialize();
    static bool IsInitialized();
    // Level events carry the level number and the attempt; the optional arguments stay empty
    // when the game leaves them so.
    static void LevelStart(int level, int attempt, std::optional<int> score = std::nullopt);
    static void LevelComplete(int level, int attempt, std::optional<int> score = std::nullopt);
    static void LevelFail(int level, int attempt, std::optional<int> score = std::nullopt);
    static void LevelRestart(int level, int attempt);
    static void DebugEvent(const std::string& message);
    // The game-start event, sent once when the game boots.
    static void GameStart();
    // Shows or hides the SDK's debug overlay.
    static void SetDebugOverlayVisible(bool visible);
    static bool IsDebugOverlayVisible();
};

// Adjust attribution. The app token is a secret setting: it is never logged or recorded.
class AdjustSdk {
public:
    // Starts attribution with a configuration (see engine/platform/analytics/Adjust.h); a
    // configuration without a token starts nothing.
    static void Start(const AdjustConfig& config);
    static bool IsStarted();
};

// Forgets what the stand-ins were told (initialisations, Adjust's start, the overlay), as at the
// start of the program, so that a test can play a fresh boot.
void ResetAnalyticsSdks();

}  // namespace isles
