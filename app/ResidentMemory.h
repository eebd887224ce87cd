#pragma once

#include <optional>

namespace isles {

// The process's resident memory in KiB, read from the operating system; none where it cannot
// be read (a platform without /proc).
std::optional<long long> ResidentKiB();

}  // namespace isles
