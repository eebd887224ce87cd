#pragma once

#include "framework/runtime/IClock.h"

namespace isles::testing {

// A clock that stands still until a test moves it, counting how often it is read.
class ManualClock : public IClock {
public:
    explicit ManualClock(DateTime start) : now(start) {}
    DateTime Now() const override {
        ++reads;
        return now;
    }
    void Advance(DateTime::Duration by) { now = now + by; }

    DateTime now;
    mutable int reads = 0;
};

}  // namespace isles::testing
