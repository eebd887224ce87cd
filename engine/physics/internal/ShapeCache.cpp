#include "engine/physics/internal/ShapeCache.h"

namespace isles::detail {

std::shared_ptr<btCollisionShape> ShapeCache::Share(std::unique_ptr<btCollisionShape> shape) {
    if (!shape) {
        return nullptr;
    }
    Key key{};
    auto type = static_cast<float>(shape->getShapeType());
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto& box = static_cast<const btBoxShape&>(*shape);
            btVector3 half = box.getHalfExtentsWithMargin();
            key = {type, half.x(), half.y(), half.z(), box.getMargin(), 0.0f};
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            key = {type, static_cast<const btSphereShape&>(*shape).getRadius(), 0.0f, 0.0f, 0.0f, 0.0f};
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto& capsule = static_cast<const btCapsuleShape&>(*shape);
            key = {type,
                   capsule.getRadius(),
                   capsule.getHalfHeight(),
                   static_cast<float>(capsule.getUpAxis()),
                   0.0f,
                   0.0f};
            break;
        }
        default:
            return std::shared_ptr<btCollisionShape>(std::move(shape));
    }
    auto found = _shapes.find(key);
    if (found != _shapes.end()) {
        if (std::shared_ptr<btCollisionShape> shared = found->second.lock()) {
            return shared;
        }
    }
    std::shared_ptr<btCollisionShape> shared(std::move(shape));
    _shapes[key] = shared;
    // Drop the entries of shapes no collider uses any more, now and then.
    if (_shapes.size() % 64 == 0) {
        std::erase_if(_shapes, [](const auto& entry) { return entry.second.expired(); });
    }
    return shared;
}

}  // namespace isles::detail
