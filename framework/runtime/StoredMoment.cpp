#include "framework/runtime/StoredMoment.h"

#include "engine/core/Log.h"
#include "framework/savable/SavableAPI.h"

namespace isles {

DateTime ReadStoredMoment(SavableAPI& savable, std::uint16_t id, DateTime now) {
    std::int64_t ticks = savable.GetLong(id, now.Ticks());
    if (!DateTime::IsValidTicks(ticks)) {
        Log::Error("The moment saved under long id {} is not a date ({} ticks); it is read as now", id,
                   ticks);
        return now;
    }
    return DateTime(ticks);
}

}  // namespace isles
