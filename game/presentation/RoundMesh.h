#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

class Material;
class Transform;

// Feeds a bending shader every frame: the centre it bends around (the local position of
// Center), the direction and the strength.
class RoundMesh final : public Component {
public:
    static void Describe(ClassInfo<RoundMesh>& c);

    void Update() override;

    Transform* Center = nullptr;
    std::shared_ptr<isles::Material> Material;
    float Power = 0.0f;
    Vec3 Direction;
};

// The same shader feed with an offset instead of a direction.
class RoundMeshV2 final : public Component {
public:
    static void Describe(ClassInfo<RoundMeshV2>& c);

    void Update() override;

    Transform* Center = nullptr;
    std::shared_ptr<isles::Material> Material;
    float Power = 0.0f;
    float Offset = 0.0f;
};

}  // namespace isles
