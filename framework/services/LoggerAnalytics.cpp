#include "framework/services/LoggerAnalytics.h"

#include "engine/core/Log.h"

namespace isles {

// The colour tags are the log console's rich-text markup.

void LoggerAnalytics::CustomEvent(const std::string& id) {
    Log::Info("<color=red>Custom_{}</color>", id);
}

void LoggerAnalytics::LevelStart(int index) {
    Log::Info("<color=red>LevelStart_{}</color>", index);
}

void LoggerAnalytics::LevelFinish(int index) {
    Log::Info("<color=red>LevelFinish_{}</color>", index);
}

void LoggerAnalytics::FailLevel(int level) {
    Log::Info("<color=red>FailLevel_{}</color>", level);
}

void LoggerAnalytics::Restart(int level) {
    Log::Info("<color=red>Restart_{}</color>", level);
}

}  // namespace isles
