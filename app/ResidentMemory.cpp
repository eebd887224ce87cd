#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace isles {

std::optional<long long> ResidentKiB() {
    // Sizes in pages: the whole mapping, then what of it is resident.
    std::ifstream statm("/proc/self/statm");
    long long total = 0;
    long long resident = 0;
    if (!(statm >> total >> resident)) {
        return std::nullopt;
    }
    long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) {
        return std::nullopt;
    }
    return resident * page / 1024;
}

}  // namespace isles
