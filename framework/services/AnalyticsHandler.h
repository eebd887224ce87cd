#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/services/IAnalytics.h"

namespace isles {

// The scene's analytics service: hands the level events to its providers, in order. Of finish,
// fail and restart only the first one sent in a scene goes out.
class AnalyticsHandler : public Component {
public:
    static void Describe(ClassInfo<AnalyticsHandler>& c) { c.Base<Component>(); }

    AnalyticsHandler() = default;
    // A copy gets providers of its own when it is created.
    AnalyticsHandler(const AnalyticsHandler& other) : Component(other) {}

    // Creates the providers: the publisher's SDK, then GameAnalytics.
    void Awake() override;

    // Replaces the providers (a Facebook or a logging provider can take a place in the list).
    void UseProviders(std::vector<std::unique_ptr<IAnalytics>> providers);
    const std::vector<std::unique_ptr<IAnalytics>>& Providers() const { return _providers; }

    // Every provider's LevelStart, always.
    void LevelStart(int index);
    // Every provider's LevelFinish, unless a transition was already sent in this scene.
    void LevelFinish(int index);
    // Every provider's FailLevel, unless a transition was already sent in this scene.
    void LevelFail(int index);
    // Every provider's Restart, unless a transition was already sent in this scene.
    void Restart(int index);
    // Not passed on to any provider.
    void CustomEvent(const std::string& id);

private:
    // Runs send on every provider unless a transition went out already, then marks it sent.
    template <typename Send>
    void SendTransition(Send send);

    std::vector<std::unique_ptr<IAnalytics>> _providers;
    bool _wasSentTransition = false;
};

}  // namespace isles
