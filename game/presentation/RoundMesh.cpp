#include "game/presentation/RoundMesh.h"

#include "engine/core/Transform.h"
#include "engine/fx/Material.h"

namespace isles {

namespace {

// The centre as the shaders take it: the local position with w = 0 (zero without a centre).
Vec4 CentreOf(const Transform* center) {
    Vec3 p = center ? center->LocalPosition() : Vec3::Zero();
    return {p.x, p.y, p.z, 0.0f};
}

}  // namespace

void RoundMesh::Describe(ClassInfo<RoundMesh>& c) {
    c.Base<Component>();
    c.Field("Center", &RoundMesh::Center);
    c.Field("Material", &RoundMesh::Material);
    c.Field("Power", &RoundMesh::Power);
    c.Field("Direction", &RoundMesh::Direction);
}

void RoundMesh::Update() {
    if (!Material) {
        return;
    }
    Material->SetVector("_Center", CentreOf(Center));
    Material->SetVector("_Direction", {Direction.x, Direction.y, Direction.z, 0.0f});
    Material->SetFloat("_Power", Power);
}

void RoundMeshV2::Describe(ClassInfo<RoundMeshV2>& c) {
    c.Base<Component>();
    c.Field("Center", &RoundMeshV2::Center);
    c.Field("Material", &RoundMeshV2::Material);
    c.Field("Power", &RoundMeshV2::Power);
    c.Field("Offset", &RoundMeshV2::Offset);
}

void RoundMeshV2::Update() {
    if (!Material) {
        return;
    }
    Material->SetVector("_Center", CentreOf(Center));
    Material->SetFloat("_Power", Power);
    Material->SetFloat("_Offset", Offset);
}

}  // namespace isles
