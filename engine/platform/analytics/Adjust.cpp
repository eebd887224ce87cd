#include "engine/platform/analytics/Adjust.h"

namespace isles {

const char* AdjustLogLevelName(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose:
            return "verbose";
        case AdjustLogLevel::Debug:
            return "debug";
        case AdjustLogLevel::Info:
            return "info";
        case AdjustLogLevel::Warn:
            return "warn";
        case AdjustLogLevel::Error:
            return "error";
        case AdjustLogLevel::Assert:
            return "assert";
        case AdjustLogLevel::Suppress:
            return "suppress";
    }
    return "unknown";
}

}  // namespace isles
