#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace isles {

// A moment as a count of 100-nanosecond ticks since 00:00 on 1 January of year 1 in the
// proleptic Gregorian calendar, without a time zone: a local date and time counts as it reads.
// Saves keep moments in this form.
class DateTime {
public:
    // A length of time in ticks; std::chrono::hours and the like convert to it.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // The last tick of 31 December 9999, the latest moment the count is meant to hold.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit constexpr DateTime(std::int64_t ticks) : _ticks(ticks) {}

    // The moment at a calendar date and a time into that day.
    static constexpr DateTime FromDate(std::chrono::year_month_day date, Duration timeOfDay = {}) {
        constexpr std::chrono::sys_days kFirstDay = std::chrono::year{1} / 1 / 1;
        std::int64_t days = (std::chrono::sys_days(date) - kFirstDay).count();
        return DateTime(days * kTicksPerDay + timeOfDay.count());
    }
    // True for counts from the first tick of year 1 to the last of year 9999.
    static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTime operator+(Duration duration) const { return DateTime(_ticks + duration.count()); }

    // Seconds and days from earlier to this moment; negative when earlier lies after it.
    double SecondsSince(DateTime earlier) const { return TicksSince(earlier) / kTicksPerSecond; }
    double DaysSince(DateTime earlier) const { return TicksSince(earlier) / kTicksPerDay; }

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    // Exact for any two moments of the calendar's range; counts read from a damaged save may lie
    // so far apart that their difference leaves 64 bits, and are then subtracted as doubles.
    double TicksSince(DateTime earlier) const {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(_ticks, earlier._ticks, &difference)) {
            return static_cast<double>(_ticks) - static_cast<double>(earlier._ticks);
        }
        return static_cast<double>(difference);
    }

    std::int64_t _ticks = 0;
};

}  // namespace isles
