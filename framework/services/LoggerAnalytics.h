#pragma once

#include <string>

#include "framework/services/IAnalytics.h"

namespace isles {

// Writes each event as one information line of the log, for builds without outside services.
class LoggerAnalytics final : public IAnalytics {
public:
    void CustomEvent(const std::string& id) override;
    void LevelStart(int index) override;
    void LevelFinish(int index) override;
    void FailLevel(int level) override;
    void Restart(int level) override;
};

}  // namespace isles
