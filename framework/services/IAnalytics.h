#pragma once

#include <string>

namespace isles {

// One outside analytics service as the level flow sees it. Calls report nothing back.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // A named event outside the level flow.
    virtual void CustomEvent(const std::string& id) = 0;
    // A level scene started (replays included); index is the 1-based level number.
    virtual void LevelStart(int index) = 0;
    // The player went on after winning the level.
    virtual void LevelFinish(int index) = 0;
    // The level was lost.
    virtual void FailLevel(int level) = 0;
    // The player replays the level after a loss.
    virtual void Restart(int level) = 0;
};

}  // namespace isles
