#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformChanges.h"

namespace isles {

// Which frame a rotation or translation is expressed in.
enum class Space { World, Self };

// Placement of an object: position, rotation and scale relative to the parent, and the
// ordered list of child transforms. Every change of the local values or of the parent is told to
// the transform's follower, if it has one (see TransformChanges).
class Transform final : public Component {
public:
    static void Describe(ClassInfo<Transform>& c) { c.Base<Component>().Builtin(); }

    Transform() = default;
    // A transform belongs to its object and is never copied with its place in the hierarchy.
    Transform(const Transform&) = delete;
    ~Transform() override;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position) {
        _localPosition = position;
        Changed();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation) {
        _localRotation = rotation.Normalized();
        Changed();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localRotation = Quat::Euler(degrees);
        Changed();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    // World scale as the product of the scales up the hierarchy (exact without skew).
    Vec3 LossyScale() const;

    // The world axes of this transform.
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Turns the transform so that its forward axis points along direction.
    void SetForward(Vec3 direction);

    // Local point to world point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Rotation only.
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }
    // Rotation and scale, no translation.
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    void Translate(Vec3 offset, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns the forward axis towards a world point.
    void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());

    Transform* Parent() const { return _parent; }
    // Moves the transform under parent (nullptr: to the scene's roots), at the end of its children.
    // With keepWorld the world placement stays as it was; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    // A descendant by a path of names such as "Body/Hand"; nullptr when none matches.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Scene;
    friend class TransformChanges;
    friend class World;

    void Changed() {
        if (_follower) {
            _follower->Note(_followKey);
        }
    }

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // Who follows the transform's changes, and its number there (see TransformChanges).
    mutable TransformChanges* _follower = nullptr;
    mutable std::uint32_t _followKey = 0;
};

}  // namespace isles
