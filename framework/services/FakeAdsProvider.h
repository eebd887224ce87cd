#pragma once

#include "framework/services/IAdsProvider.h"

namespace isles {

// The provider of builds without an ad network: every ad is available and counts as watched, at once.
class FakeAdsProvider final : public IAdsProvider {
public:
    void Init() override {}
    bool IsAvailable() override { return true; }
    void ShowAds(OnFinish onFinish) override {
        if (onFinish) {
            onFinish(true);
        }
    }
};

}  // namespace isles
