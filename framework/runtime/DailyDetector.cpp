#include "framework/runtime/DailyDetector.h"

#include "framework/runtime/StoredMoment.h"
#include "framework/savable/SavableAPI.h"
#include "framework/utils/FloatExtensionMethods.h"

namespace isles {

DailyDetector::DailyDetector(SavableAPI& savable, std::uint16_t saveId)
    : _savable(savable), _saveId(saveId) {}

int DailyDetector::GetCurrentDay(DateTime now) {
    DateTime stored = ReadStoredMoment(_savable, _saveId, now);
    // Rounded in single precision, so a count just off a half day may land on the half.
    return FloatExtensionMethods::RoundToInt(static_cast<float>(now.DaysSince(stored)));
}

void DailyDetector::SetCurrentDay(DateTime now) {
    _savable.SaveLong(_saveId, now.Ticks());
}

}  // namespace isles
