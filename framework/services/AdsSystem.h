#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/services/IAdsProvider.h"

namespace isles {

// The scene's ads service. It forwards to one provider shared by every scene for the whole run,
// installed by the first ads service created; a derived service replaces Init to install another.
class AdsSystem : public Component {
public:
    static void Describe(ClassInfo<AdsSystem>& c) { c.Base<Component>(); }

    AdsSystem() = default;
    // A copy has no ad routine of its own yet.
    AdsSystem(const AdsSystem& other) : Component(other) {}

    // Installs the provider unless an earlier ads service did.
    void Awake() override;
    // Installs a FakeAdsProvider and initialises it.
    virtual void Init();

    // The provider of the run, or nullptr before the first ads service was created.
    static IAdsProvider* Provider() { return _adsProvider.get(); }

    bool IsAvailable();
    // Stops the ad routine this service started last (if any) and starts a new one.
    void ShowAds(IAdsProvider::OnFinish onFinish);
    // Shows an ad when one is available and passes the outcome on; reports false otherwise. It
    // never waits: the provider's callback carries the outcome whenever it comes.
    Routine ShowAdsRoutine(IAdsProvider::OnFinish onFinish);

protected:
    static std::unique_ptr<IAdsProvider> _adsProvider;

private:
    RoutineHandle _current;
};

}  // namespace isles
