#pragma once

#include <string>

#include "framework/services/IAnalytics.h"

namespace isles {

// Sends the level events to GameAnalytics as progression events named by the level number with at
// least four digits ("0007"). The first provider of a run initialises the SDK.
class GameAnalyticsProvider final : public IAnalytics {
public:
    GameAnalyticsProvider();

    // The level number as the progression's name: zero-padded to four digits, longer numbers whole.
    static std::string Padded(int level);

    void CustomEvent(const std::string& id) override;
    void LevelStart(int index) override;
    void LevelFinish(int index) override;
    void FailLevel(int level) override;
    // A design event "Restart_0007", then a failed progression.
    void Restart(int level) override;

private:
    static bool _wasInit;
};

}  // namespace isles
