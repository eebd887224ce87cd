#pragma once

#include <map>
#include <optional>
#include <string>

namespace isles {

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
    static void Init();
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
};

// Adjust attribution. The app token is a secret setting: it is never logged or recorded.
class AdjustSdk {
public:
    static void Start(const std::string& appToken);
    static bool IsStarted();
};

}  // namespace isles
