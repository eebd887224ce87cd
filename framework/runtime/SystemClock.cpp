#include "framework/runtime/SystemClock.h"

#include <ctime>

namespace isles {

const SystemClock& SystemClock::Instance() {
    static const SystemClock clock;
    return clock;
}

DateTime SystemClock::Now() const {
    constexpr DateTime kUnixEpoch = DateTime::FromDate(std::chrono::year{1970} / 1 / 1);
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The zone's offset at this moment, summer time included; UTC where the zone is unknown.
    std::tm local{};
    long offsetSeconds = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    auto sinceEpoch = std::chrono::duration_cast<DateTime::Duration>(now.time_since_epoch());
    return kUnixEpoch + sinceEpoch + std::chrono::seconds(offsetSeconds);
}

}  // namespace isles
