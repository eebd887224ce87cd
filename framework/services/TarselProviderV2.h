#pragma once

#include <string>

#include "framework/services/IAnalytics.h"

namespace isles {

// Sends the level events as Facebook app events: each one as a spent-credits event and as an
// event of its own kind ("level_start", ...), both with the level number as a parameter.
class TarselProviderV2 final : public IAnalytics {
public:
    // Initialises the Facebook SDK when nothing has yet.
    TarselProviderV2();

    void CustomEvent(const std::string& id) override;
    void LevelStart(int level) override;
    void LevelFinish(int level) override;
    void FailLevel(int level) override;
    void Restart(int level) override;
    // Ads are not shown through this provider.
    void ShowAd() {}

private:
    static void LogLevelImp(const std::string& type, int level);
};

}  // namespace isles
