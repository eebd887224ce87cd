#include "engine/render/MeshData.h"

#include <algorithm>

namespace isles {

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
        min = max = Vec3::Zero();
        return;
    }
    min = max = positions.front();
    for (Vec3 p : positions) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
}

}  // namespace isles
