#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace isles {

class Animator;
class Transform;

// Poses a character model made of parts (torso, head, arms, legs) from its animator: the run
// cycle scaled by the run blend (an enemy's walk at full swing), the axe or club swing, the flip,
// the float in flight, the landing squash and the win dance (the princess's dance too). Each part turns about
// its own joint from the rest pose it had at start. Parts left unset are found among the object's descendants
// by the model's part names (Torso, Head, ArmLeft, ArmRight, LegLeft, LegRight), and the animator on the
// object or above it.
class CharacterPose final : public Component {
public:
    static void Describe(ClassInfo<CharacterPose>& c);

    void Start() override;
    void LateUpdate() override;

private:
    struct Pose {
        Vec3 torso, head, armLeft, armRight, legLeft, legRight;
        float bob = 0.0f;
    };
    Pose PoseOf(const std::string& state, float normalizedTime) const;
    void Apply(const Pose& pose);

    Animator* _animator = nullptr;
    Transform* _torso = nullptr;
    Transform* _head = nullptr;
    Transform* _armLeft = nullptr;
    Transform* _armRight = nullptr;
    Transform* _legLeft = nullptr;
    Transform* _legRight = nullptr;
    // How far the run cycle swings arms and legs at full speed, in degrees.
    float _swing = 40.0f;
    // Standing still the character breathes: the chest and arms rise by this many degrees and
    // settle again once every _breathSeconds. It fades out as the character starts to run.
    float _breathe = 2.0f;
    float _breathSeconds = 2.6f;
    float _breathTime = 0.0f;

    struct Rest {
        Quat rotation;
        Vec3 position;
    };
    Rest _torsoRest, _headRest, _armLeftRest, _armRightRest, _legLeftRest, _legRightRest;
    bool _hasRest = false;
};

}  // namespace isles
