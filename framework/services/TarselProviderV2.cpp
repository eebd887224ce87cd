#include "framework/services/TarselProviderV2.h"

#include <map>

#include "engine/platform/analytics/AnalyticsSdks.h"

namespace isles {

namespace {
constexpr const char* kSpentCredits = "fb_mobile_spent_credits";
}

TarselProviderV2::TarselProviderV2() {
    if (!FacebookSdk::IsInitialized()) {
        FacebookSdk::Init();
    }
}

void TarselProviderV2::CustomEvent(const std::string& id) {
    FacebookSdk::LogAppEvent(kSpentCredits, 1.0f, {}, {{"param", id}});
}

void TarselProviderV2::LevelStart(int level) {
    LogLevelImp("level_start", level);
}

void TarselProviderV2::LevelFinish(int level) {
    LogLevelImp("level_finish", level);
}

void TarselProviderV2::FailLevel(int level) {
    LogLevelImp("level_fail", level);
}

void TarselProviderV2::Restart(int level) {
    LogLevelImp("level_restart", level);
}

void TarselProviderV2::LogLevelImp(const std::string& type, int level) {
    const std::map<std::string, int> parameters{{"level", level}};
    FacebookSdk::LogAppEvent(kSpentCredits, 1.0f, parameters);
    FacebookSdk::LogAppEvent(type, static_cast<float>(level), parameters);
}

}  // namespace isles
