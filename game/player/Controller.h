#pragma once

#include "framework/di/InjectedMono.h"

namespace isles {

class PlayerConfig;
class PlayerUpgradeConfig;

// A part of the character whose numbers come from the configuration: the character applies the
// starting configuration and every upgrade to each of its controllers.
class Controller : public InjectedMono {
public:
    static void Describe(ClassInfo<Controller>& c) { c.Base<InjectedMono>(); }

    // Takes the starting values; the base takes nothing.
    virtual void SetupParameters(const PlayerConfig& config);
    // Puts one upgrade on top of the current values; the base changes nothing.
    virtual void IncreaseParameters(const PlayerUpgradeConfig& config);
};

}  // namespace isles
