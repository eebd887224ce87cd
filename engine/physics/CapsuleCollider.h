#pragma once

#include "engine/physics/Collider.h"

namespace isles {

// The local axis a capsule runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Scene files name the direction: "X", "Y" or "Z".
template <>
struct FieldCodec<CapsuleDirection> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, CapsuleDirection& value, FieldReadContext&);
    static nlohmann::json Write(const CapsuleDirection& value);
    static void Remap(CapsuleDirection&, const RemapTable&) {}
};

// A cylinder with hemispherical ends. Height is the full length including both ends; a height
// below twice the radius gives a sphere. The scale along the direction scales the height, the
// larger of the other two scales the radius.
class CapsuleCollider final : public Collider {
public:
    static void Describe(ClassInfo<CapsuleCollider>& c);

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    btCollisionShape* CreateShape(Vec3 scale, bool forDynamicBody) const override;
    Vec3 ShapeCenter() const override { return _center; }

private:
    Vec3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace isles
