#pragma once

#include <string>

namespace isles {

// Settings of Adjust attribution, which the build supplies outside the repository.
namespace AdjustSettings {

// The environment variable that holds the Adjust app token.
inline constexpr const char* AppTokenVariable = "ISLES_ADJUST_APP_TOKEN";

// The Adjust app token from the environment; empty (attribution off) when it is not set. The
// token is a secret: callers hand it to the SDK and never log it.
std::string AppToken();

}  // namespace AdjustSettings

}  // namespace isles
