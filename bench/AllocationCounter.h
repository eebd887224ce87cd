#pragma once

#include <cstddef>

namespace isles::bench {

// Heap allocations made through operator new since the process started.
std::size_t AllocationCount();

}  // namespace isles::bench
