#pragma once

#include <chrono>

namespace isles {

// Time since this process was started by the system, so that a figure such as "first frame after
// launch" includes loading the program and its libraries, not only what main did. Resolution is
// the kernel's clock tick (10 ms on most systems); where the start time cannot be read, it counts
// from the first call.
std::chrono::milliseconds SinceProcessStart();

}  // namespace isles
