#include "framework/services/AdsSystem.h"

#include "framework/services/FakeAdsProvider.h"

namespace isles {

std::unique_ptr<IAdsProvider> AdsSystem::_adsProvider;

void AdsSystem::Awake() {
    if (!_adsProvider) {
        Init();
    }
}

void AdsSystem::Init() {
    _adsProvider = std::make_unique<FakeAdsProvider>();
    _adsProvider->Init();
}

bool AdsSystem::IsAvailable() {
    // A service that was never created (one in a scene that is not running) has no provider.
    return _adsProvider && _adsProvider->IsAvailable();
}

void AdsSystem::ShowAds(IAdsProvider::OnFinish onFinish) {
    if (_current.IsValid()) {
        StopRoutine(_current);
    }
    _current = StartRoutine(ShowAdsRoutine(std::move(onFinish)));
}

Routine AdsSystem::ShowAdsRoutine(IAdsProvider::OnFinish onFinish) {
    if (IsAvailable()) {
        _adsProvider->ShowAds([onFinish](bool watched) {
            if (onFinish) {
                onFinish(watched);
            }
        });
    } else if (onFinish) {
        onFinish(false);
    }
    co_return;
}

}  // namespace isles
