#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace isles {

void MeshRenderer::Describe(ClassInfo<MeshRenderer>& c) {
    c.Base<Renderer>().Builtin();
    c.Field("_castShadows", &MeshRenderer::_castShadows);
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->GetMesh()) {
        return Bounds(GetTransform()->Position(), Vec3::Zero());
    }
    return filter->GetMesh()->GetBounds().Transformed(*GetTransform());
}

}  // namespace isles
