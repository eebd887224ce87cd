#include "app/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace isles {

namespace {

// The process's start, as seconds since the system booted (/proc/self/stat, field 22).
std::optional<double> StartSinceBoot() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    if (!std::getline(file, stat)) {
        return std::nullopt;
    }
    // The command name (field 2) is in parentheses and may hold spaces: count fields after it.
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            long ticks = sysconf(_SC_CLK_TCK);
            return ticks > 0 ? std::optional<double>(std::stod(field) / static_cast<double>(ticks))
                             : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<double> NowSinceBoot() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

std::chrono::milliseconds SinceProcessStart() {
    static const auto firstCall = std::chrono::steady_clock::now();
    std::optional<double> start = StartSinceBoot();
    std::optional<double> now = NowSinceBoot();
    if (start && now && *now >= *start) {
        return std::chrono::milliseconds(static_cast<long long>((*now - *start) * 1000.0));
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 firstCall);
}

}  // namespace isles
