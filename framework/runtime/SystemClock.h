#pragma once

#include "framework/runtime/IClock.h"

namespace isles {

// The device's clock, read in its current time zone.
class SystemClock final : public IClock {
public:
    // The one system clock, for services that are not given another.
    static const SystemClock& Instance();

    DateTime Now() const override;
};

}  // namespace isles
