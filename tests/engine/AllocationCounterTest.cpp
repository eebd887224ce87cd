#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "tests/support/AllocationCounter.h"

namespace isles {
namespace {

using testing::AllocationCounter;

struct alignas(64) Wide {
    char bytes[64];
};

// Seen from outside, so that the optimiser cannot drop a new and delete pair.
void* volatile sink = nullptr;
template <typename T>
T* Keep(T* pointer) {
    sink = pointer;
    return pointer;
}

// Every form of operator new is counted, and what it gives back is released by its own delete.
TEST(AllocationCounter, CountsEveryFormOfNew) {
    struct Case {
        const char* name;
        std::function<void()> allocateAndFree;
    };
    const Case cases[] = {
        {"plain", [] { delete Keep(new int(1)); }},
        {"array", [] { delete[] Keep(new int[3]); }},
        {"nothrow", [] { delete Keep(new (std::nothrow) int(1)); }},
        {"nothrow array", [] { delete[] Keep(new (std::nothrow) int[3]); }},
        {"aligned", [] { delete Keep(new Wide); }},
        {"aligned array", [] { delete[] Keep(new Wide[3]); }},
        {"aligned nothrow", [] { delete Keep(new (std::nothrow) Wide); }},
    };
    for (const Case& c : cases) {
        AllocationCounter counter;
        c.allocateAndFree();
        EXPECT_EQ(counter.Count(), 1u) << c.name;
    }
}

TEST(AllocationCounter, AlignedFormsHonourTheAlignment) {
    for (std::size_t count : {1u, 3u, 7u}) {
        Wide* wide = new Wide[count];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(Wide), 0u) << count;
        delete[] wide;
    }
    void* odd = ::operator new (100, std::align_val_t{256});
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(odd) % 256, 0u);
    ::operator delete (odd, std::align_val_t{256});
}

TEST(AllocationCounter, AnInnerCounterCountsAloneUntilItEnds) {
    AllocationCounter outer;
    {
        AllocationCounter inner;
        std::string held(100, 'x');
        Keep(held.data());
        EXPECT_EQ(inner.Count(), 1u);
    }
    EXPECT_EQ(outer.Count(), 0u);
    delete Keep(new int(2));
    EXPECT_EQ(outer.Count(), 1u);
}

}  // namespace
}  // namespace isles
