#pragma once

#include "framework/runtime/DateTime.h"

namespace isles {

// Where the current local date and time come from. Services that measure real time take one, so
// that tests can hand them a clock they move by hand.
class IClock {
public:
    virtual ~IClock() = default;
    // The current local date and time.
    virtual DateTime Now() const = 0;
};

}  // namespace isles
