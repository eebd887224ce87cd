#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ProcessClock.h"

namespace isles {
namespace {

// Taken while the test program starts, before main.
const auto kEarly = std::chrono::steady_clock::now();

TEST(ProcessClockTest, CountsFromTheStartOfTheProcessNotFromItsFirstCall) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    auto sinceEarly =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kEarly);
    // One clock tick of slack for the kernel's start time.
    EXPECT_GE(SinceProcessStart().count() + 10, sinceEarly.count());
    // And it goes on counting.
    auto first = SinceProcessStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE((SinceProcessStart() - first).count(), 20);
}

}  // namespace
}  // namespace isles
