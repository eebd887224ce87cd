#pragma once

#include "engine/core/Component.h"
#include "framework/runtime/TimeService.h"

namespace isles {

// Ticks its own TimeService once per frame with the scaled frame time.
class TimeServiceMono : public Component {
public:
    static void Describe(ClassInfo<TimeServiceMono>& c) { c.Base<Component>(); }

    TimeServiceMono() = default;
    // A copy ticks a new, empty service.
    TimeServiceMono(const TimeServiceMono& other) : Component(other) {}

    void Register(IUpdater* obj) { _timeService.Register(obj); }
    void UnRegister(IUpdater* obj) { _timeService.UnRegister(obj); }

    void Update() override;

private:
    TimeService _timeService;
};

}  // namespace isles
