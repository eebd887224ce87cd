#include "engine/render/MeshFilter.h"

namespace isles {

void MeshFilter::Describe(ClassInfo<MeshFilter>& c) {
    c.Base<Component>().Builtin();
    c.Field("_mesh", &MeshFilter::_mesh);
}

}  // namespace isles
