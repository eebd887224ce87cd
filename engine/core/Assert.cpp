#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace isles {

void AssertFailed(const char* condition, const char* whatToDo, const char* file, int line) {
    // Straight to standard error: the logger may be what is broken, and nothing after this runs.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, whatToDo);
    std::fflush(stderr);
    std::abort();
}

}  // namespace isles
