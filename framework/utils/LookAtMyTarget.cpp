#include "framework/utils/LookAtMyTarget.h"

#include "engine/core/Transform.h"

namespace isles {

void LookAtMyTarget::LookAtThis(Transform& lookingTransform, Vec3 target, float rotationDeltaTime) {
    Vec3 direction = target - lookingTransform.Position();
    if (direction.SqrLength() < 1e-12f) {
        return;
    }
    Quat looking = Quat::LookRotation(direction, Vec3::Up());
    lookingTransform.SetRotation(Quat::Slerp(lookingTransform.Rotation(), looking, rotationDeltaTime));
}

}  // namespace isles
