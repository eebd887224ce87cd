#include "framework/services/TarselProviderV3.h"

#include "engine/platform/analytics/AnalyticsSdks.h"
#include "engine/prefs/PlayerPrefs.h"

namespace isles {

int TarselProviderV3::Attempt() {
    return PlayerPrefs::GetInt(AttemptId, 0);
}

void TarselProviderV3::SetAttempt(int attempt) {
    PlayerPrefs::SetInt(AttemptId, attempt);
}

void TarselProviderV3::CustomEvent(const std::string& id) {
    TarselSdk::DebugEvent(id);
}

void TarselProviderV3::LevelStart(int index) {
    SetAttempt(Attempt() + 1);
    TarselSdk::LevelStart(index, Attempt());
}

void TarselProviderV3::LevelFinish(int index) {
    TarselSdk::LevelComplete(index, Attempt());
    SetAttempt(0);
}

void TarselProviderV3::FailLevel(int level) {
    TarselSdk::LevelFail(level, Attempt());
}

void TarselProviderV3::Restart(int level) {
    TarselSdk::LevelRestart(level, Attempt());
}

}  // namespace isles
