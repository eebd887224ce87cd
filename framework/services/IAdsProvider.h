#pragma once

#include <functional>

namespace isles {

// An advertising network as the ads service sees it.
class IAdsProvider {
public:
    // Told whether the ad was watched to the end.
    using OnFinish = std::function<void(bool watched)>;

    virtual ~IAdsProvider() = default;

    // Prepares the network; called once, when the provider is installed.
    virtual void Init() = 0;
    // True when an ad can be shown now.
    virtual bool IsAvailable() = 0;
    // Shows an ad and reports the outcome through onFinish, at once or later on the main thread.
    virtual void ShowAds(OnFinish onFinish) = 0;
};

}  // namespace isles
