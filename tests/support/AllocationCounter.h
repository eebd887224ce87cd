#pragma once

#include <cstddef>

namespace isles::testing {

// Counts the heap allocations (every form of operator new) made on this thread while it exists,
// for tests that show a step allocates nothing and benchmarks that report allocations per step.
// Counters nest: an inner one counts alone until it ends.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const { return _count; }

private:
    std::size_t _count = 0;
    std::size_t* _previous;
};

}  // namespace isles::testing
