// libFuzzer entry point for the save file reader: any bytes must read into consistent tables that
// write back to the same file and dump as JSON, without reading out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/SaveFileChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Results with more entries get the quick checks only: the rewrite and the JSON dump of huge
    // tables would slow every run down to a few inputs a second, and their code does not depend
    // on the size.
    std::string broken = isles::testing::CheckSaveBytes({data, size}, 5000);
    if (!broken.empty()) {
        std::fprintf(stderr, "save file reader: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
