#include "framework/services/AdjustSettings.h"

#include <cstdlib>

namespace isles {

std::string AdjustSettings::AppToken() {
    const char* token = std::getenv(AppTokenVariable);
    return token ? std::string(token) : std::string();
}

}  // namespace isles
