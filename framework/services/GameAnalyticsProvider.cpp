#include "framework/services/GameAnalyticsProvider.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/platform/analytics/AnalyticsSdks.h"

namespace isles {

bool GameAnalyticsProvider::_wasInit = false;

GameAnalyticsProvider::GameAnalyticsProvider() {
    if (!_wasInit) {
        _wasInit = true;
        GameAnalyticsSdk::Initialize();
    }
}

std::string GameAnalyticsProvider::Padded(int level) {
    // The sign goes before the padding, as in "-0007"; the widening keeps the lowest int whole.
    std::int64_t value = level;
    return value < 0 ? fmt::format("-{:04d}", -value) : fmt::format("{:04d}", value);
}

void GameAnalyticsProvider::CustomEvent(const std::string& id) {
    GameAnalyticsSdk::NewDesignEvent(id);
}

void GameAnalyticsProvider::LevelStart(int index) {
    GameAnalyticsSdk::NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Start, Padded(index));
}

void GameAnalyticsProvider::LevelFinish(int index) {
    GameAnalyticsSdk::NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Complete, Padded(index));
}

void GameAnalyticsProvider::FailLevel(int level) {
    GameAnalyticsSdk::NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Fail, Padded(level));
}

void GameAnalyticsProvider::Restart(int level) {
    GameAnalyticsSdk::NewDesignEvent("Restart_" + Padded(level));
    GameAnalyticsSdk::NewProgressionEvent(GameAnalyticsSdk::ProgressionStatus::Fail, Padded(level));
}

}  // namespace isles
