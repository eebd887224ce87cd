#include "framework/services/AnalyticsHandler.h"

#include "framework/services/GameAnalyticsProvider.h"
#include "framework/services/TarselProviderV3.h"

namespace isles {

void AnalyticsHandler::Awake() {
    std::vector<std::unique_ptr<IAnalytics>> providers;
    providers.push_back(std::make_unique<TarselProviderV3>());
    providers.push_back(std::make_unique<GameAnalyticsProvider>());
    UseProviders(std::move(providers));
}

void AnalyticsHandler::UseProviders(std::vector<std::unique_ptr<IAnalytics>> providers) {
    _providers = std::move(providers);
}

void AnalyticsHandler::LevelStart(int index) {
    for (const auto& provider : _providers) {
        provider->LevelStart(index);
    }
}

template <typename Send>
void AnalyticsHandler::SendTransition(Send send) {
    if (_wasSentTransition) {
        return;
    }
    for (const auto& provider : _providers) {
        send(*provider);
    }
    _wasSentTransition = true;
}

void AnalyticsHandler::LevelFinish(int index) {
    SendTransition([index](IAnalytics& provider) { provider.LevelFinish(index); });
}

void AnalyticsHandler::LevelFail(int index) {
    SendTransition([index](IAnalytics& provider) { provider.FailLevel(index); });
}

void AnalyticsHandler::Restart(int index) {
    SendTransition([index](IAnalytics& provider) { provider.Restart(index); });
}

void AnalyticsHandler::CustomEvent(const std::string&) {}

}  // namespace isles
