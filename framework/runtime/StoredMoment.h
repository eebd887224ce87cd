#pragma once

#include <cstdint>

#include "framework/runtime/DateTime.h"

namespace isles {

class SavableAPI;

// The moment kept in the save store's int64 table under id. An id that holds nothing yet is
// given now (stored and returned). A count outside the calendar's range, which only a damaged
// save holds, is logged and read as now, leaving the stored count as it is.
DateTime ReadStoredMoment(SavableAPI& savable, std::uint16_t id, DateTime now);

}  // namespace isles
