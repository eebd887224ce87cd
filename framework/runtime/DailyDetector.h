#pragma once

#include <cstdint>

#include "framework/runtime/DateTime.h"

namespace isles {

class SavableAPI;

// Keeps one moment in the save store and answers how many days lie between it and another, for
// rewards and offers that come once a day. The store must outlive the detector.
class DailyDetector {
public:
    // saveId is the long id of the kept moment.
    DailyDetector(SavableAPI& savable, std::uint16_t saveId);

    // Whole days from the kept moment to now, to the nearest day (an exact half day to the even
    // neighbour: 12 hours give 0, 36 hours give 2); negative when now lies before it. The first
    // call on an empty id keeps now and gives 0.
    int GetCurrentDay(DateTime now);
    // Keeps now as the moment the days are counted from.
    void SetCurrentDay(DateTime now);

private:
    SavableAPI& _savable;
    std::uint16_t _saveId;
};

}  // namespace isles
