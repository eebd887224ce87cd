#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t* activeCount = nullptr;
}

// The test executables' global allocation functions: plain malloc and free, counted while an
// AllocationCounter is active on the calling thread.
void* operator new(std::size_t size) {
    if (activeCount) {
        ++*activeCount;
    }
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace isles::testing {

AllocationCounter::AllocationCounter() : _previous(activeCount) {
    activeCount = &_count;
}

AllocationCounter::~AllocationCounter() {
    activeCount = _previous;
}

}  // namespace isles::testing
