#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace isles {

// The frame a virtual camera's body offset is given in: the follow target's own axes (the camera
// turns with the target) or the world's.
enum class VirtualCameraBodySpace { Target, World };
template <>
struct EnumNames<VirtualCameraBodySpace> {
    static constexpr EnumName<VirtualCameraBodySpace> kNames[] = {{VirtualCameraBodySpace::Target, "Target"},
                                                                  {VirtualCameraBodySpace::World, "World"}};
};

// A camera placement the brain can make live: it follows a target at an offset, with damping per
// axis, and turns to look at another. The one with the highest priority is live; among equals, the
// one enabled last. Targets, priority and damping may change at any time.
class VirtualCamera final : public Component {
public:
    static void Describe(ClassInfo<VirtualCamera>& c);

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    // nullptr (or a destroyed target) leaves the camera where it is / as it turns.
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }

    Vec3 BodyOffset() const { return _bodyOffset; }
    void SetBodyOffset(Vec3 offset) { _bodyOffset = offset; }
    VirtualCameraBodySpace BodySpace() const { return _bodySpace; }
    void SetBodySpace(VirtualCameraBodySpace space) { _bodySpace = space; }
    // Seconds the body takes to close most of the way to its place, per axis of the body space;
    // 0 snaps.
    Vec3 Damping() const { return _damping; }
    void SetDamping(Vec3 damping) { _damping = damping; }
    // The same for turning towards the look-at target.
    float LookAtDamping() const { return _lookAtDamping; }
    void SetLookAtDamping(float seconds) { _lookAtDamping = seconds; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    // Where the camera is this frame (also written to its own transform); before its first update,
    // where its transform is.
    CameraState State() const;
    // Grows with every enabling across all virtual cameras; breaks priority ties.
    std::uint64_t ActivationOrder() const { return _activation; }

    // Moves the camera after its targets by deltaSeconds. The first update after enabling places
    // it without damping. Called by the camera system.
    void UpdateState(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vec3 _bodyOffset{0.0f, 5.0f, -10.0f};
    VirtualCameraBodySpace _bodySpace = VirtualCameraBodySpace::Target;
    Vec3 _damping{1.0f, 1.0f, 1.0f};
    float _lookAtDamping = 0.0f;
    float _fieldOfView = 60.0f;

    CameraState _state;
    bool _stateValid = false;
    std::uint64_t _activation = 0;
};

}  // namespace isles
