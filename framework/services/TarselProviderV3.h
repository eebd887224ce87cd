#pragma once

#include <string>

#include "framework/services/IAnalytics.h"

namespace isles {

// Sends the level events to the publisher's analytics SDK with the attempt number: the level
// starts since the last completed level, kept in the preference "Attempt".
class TarselProviderV3 final : public IAnalytics {
public:
    // The preference key of the attempt counter.
    static constexpr const char* AttemptId = "Attempt";

    // The attempt counter, read from and written to the preferences at every access (0 when absent).
    static int Attempt();
    static void SetAttempt(int attempt);

    // A debug event with the message.
    void CustomEvent(const std::string& id) override;
    // Counts the attempt up, then sends the level start with the new attempt.
    void LevelStart(int index) override;
    // Sends the completion with the attempt, then sets the attempt back to 0.
    void LevelFinish(int index) override;
    void FailLevel(int level) override;
    void Restart(int level) override;
};

}  // namespace isles
