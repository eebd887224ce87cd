#include "game/presentation/CharacterPose.h"

#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transcendental.h"
#include "engine/core/World.h"

namespace isles {

namespace {

constexpr float kTau = 6.28318530718f;

// Smooth 0 to 1 over [from, to].
float Ramp(float t, float from, float to) {
    float x = Clamp01((t - from) / (to - from));
    return x * x * (3.0f - 2.0f * x);
}

Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Vec3::LerpUnclamped(a, b, t);
}

}  // namespace

void CharacterPose::Describe(ClassInfo<CharacterPose>& c) {
    c.Base<Component>()
        .Field("_animator", &CharacterPose::_animator)
        .Field("_torso", &CharacterPose::_torso)
        .Field("_head", &CharacterPose::_head)
        .Field("_armLeft", &CharacterPose::_armLeft)
        .Field("_armRight", &CharacterPose::_armRight)
        .Field("_legLeft", &CharacterPose::_legLeft)
        .Field("_legRight", &CharacterPose::_legRight)
        .Field("_swing", &CharacterPose::_swing)
        .Field("_breathe", &CharacterPose::_breathe)
        .Field("_breathSeconds", &CharacterPose::_breathSeconds);
}

namespace {

// The first descendant with that name, depth first.
Transform* FindPart(Transform& root, const std::string& name) {
    for (Transform* child : root.Children()) {
        if (child->GetGameObject()->Name() == name) {
            return child;
        }
        if (Transform* found = FindPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void CharacterPose::Start() {
    // Parts not set in the editor are found by the model's part names.
    Transform& root = *GetTransform();
    for (auto [part, name] : {std::pair{&_torso, "Torso"},
                              {&_head, "Head"},
                              {&_armLeft, "ArmLeft"},
                              {&_armRight, "ArmRight"},
                              {&_legLeft, "LegLeft"},
                              {&_legRight, "LegRight"}}) {
        if (!*part) {
            *part = FindPart(root, name);
        }
    }
    if (!_animator) {
        _animator = GetComponentInParent<Animator>();
    }
    auto rest = [](Transform* t) { return t ? Rest{t->LocalRotation(), t->LocalPosition()} : Rest{}; };
    _torsoRest = rest(_torso);
    _headRest = rest(_head);
    _armLeftRest = rest(_armLeft);
    _armRightRest = rest(_armRight);
    _legLeftRest = rest(_legLeft);
    _legRightRest = rest(_legRight);
    _hasRest = true;
}

CharacterPose::Pose CharacterPose::PoseOf(const std::string& state, float t) const {
    Pose pose;
    float cycle = t - std::floor(t);
    if (state == "Movement" || state == "Walk") {
        // An enemy's walk is the run cycle at full swing; the character's follows its speed.
        float blend = state == "Walk" ? 1.0f : (_animator ? Clamp01(_animator->GetFloat("Blend")) : 0.0f);
        float swing = Sin(cycle * kTau) * _swing * blend;
        pose.legLeft = {swing, 0, 0};
        pose.legRight = {-swing, 0, 0};
        pose.armLeft = {-swing * 0.7f, 0, 0};
        pose.armRight = {swing * 0.7f, 0, 0};
        pose.torso = {6.0f * blend, 0, 0};
        pose.bob = std::abs(Sin(cycle * kTau)) * 0.06f * blend;
        if (_breathSeconds > 0.0f) {
            // 0 at rest, 1 with the chest full.
            const float breath = 0.5f - 0.5f * Cos(_breathTime / _breathSeconds * kTau);
            const float rise = _breathe * breath * (1.0f - blend);
            pose.torso.x -= rise;
            pose.head.x += rise * 0.5f;
            pose.armLeft.z += rise * 1.2f;
            pose.armRight.z -= rise * 1.2f;
            pose.bob += 0.01f * breath * (1.0f - blend);
        }
    } else if (state == "Attack") {
        // Wind up over the shoulder, chop down through the hit, come back.
        float chop =
            -150.0f * Ramp(t, 0.0f, 0.35f) + 190.0f * Ramp(t, 0.35f, 0.55f) - 40.0f * Ramp(t, 0.7f, 1.0f);
        pose.armRight = {chop, 0, 0};
        pose.armLeft = {-20.0f * Ramp(t, 0.0f, 0.35f), 0, -10.0f};
        pose.torso = {15.0f * Ramp(t, 0.35f, 0.55f) * (1.0f - Ramp(t, 0.7f, 1.0f)), -10.0f, 0};
    } else if (state == "Flip") {
        pose.torso = {360.0f * Ramp(t, 0.0f, 1.0f), 0, 0};
        pose.legLeft = pose.legRight = {-60.0f * Sin(Clamp01(t) * 3.14159f), 0, 0};
        pose.bob = 0.4f * Sin(Clamp01(t) * 3.14159f);
    } else if (state == "Fly") {
        float lean = _animator ? Clamp(_animator->GetFloat("FlyBlend"), -1.0f, 1.0f) : 0.0f;
        float flutter = Sin(cycle * kTau) * 8.0f;
        pose.armLeft = {0, 0, 80.0f + flutter};
        pose.armRight = {0, 0, -80.0f - flutter};
        pose.legLeft = {25.0f, 0, 5.0f};
        pose.legRight = {25.0f, 0, -5.0f};
        pose.torso = {20.0f, 0, -25.0f * lean};
    } else if (state == "Land") {
        float squash = Sin(Clamp01(t) * 3.14159f);
        pose.legLeft = {-35.0f * squash, 0, 0};
        pose.legRight = {-35.0f * squash, 0, 0};
        pose.armLeft = {0, 0, 40.0f * squash};
        pose.armRight = {0, 0, -40.0f * squash};
        pose.bob = -0.15f * squash;
    } else if (state == "Win" || state == "Dance") {
        float wave = Sin(cycle * kTau * 2.0f);
        pose.armLeft = {0, 0, 150.0f + 20.0f * wave};
        pose.armRight = {0, 0, -150.0f + 20.0f * wave};
        pose.torso = {0, 15.0f * wave, 0};
        pose.head = {0, -10.0f * wave, 0};
        pose.bob = 0.12f * std::abs(wave);
    }
    return pose;
}

void CharacterPose::Apply(const Pose& pose) {
    auto turn = [](Transform* part, const Rest& rest, Vec3 degrees) {
        if (part) {
            part->SetLocalRotation(rest.rotation * Quat::Euler(degrees));
        }
    };
    turn(_torso, _torsoRest, pose.torso);
    turn(_head, _headRest, pose.head);
    turn(_armLeft, _armLeftRest, pose.armLeft);
    turn(_armRight, _armRightRest, pose.armRight);
    turn(_legLeft, _legLeftRest, pose.legLeft);
    turn(_legRight, _legRightRest, pose.legRight);
    if (_torso) {
        _torso->SetLocalPosition(_torsoRest.position + Vec3{0, pose.bob, 0});
    }
}

void CharacterPose::LateUpdate() {
    if (!_hasRest || !_animator) {
        return;
    }
    if (_breathSeconds > 0.0f) {
        _breathTime = std::fmod(_breathTime + GetWorld().GetTime().deltaTime, _breathSeconds);
    }
    AnimatorStateInfo current = _animator->CurrentStateInfo();
    Pose pose = current.state ? PoseOf(current.state->name, current.normalizedTime) : Pose{};
    if (_animator->IsInTransition()) {
        // Crossfades blend the two poses as the animator blends the two states.
        AnimatorStateInfo next = _animator->NextStateInfo();
        Pose target = next.state ? PoseOf(next.state->name, next.normalizedTime) : Pose{};
        float w = _animator->TransitionWeight();
        pose = {Mix(pose.torso, target.torso, w),      Mix(pose.head, target.head, w),
                Mix(pose.armLeft, target.armLeft, w),  Mix(pose.armRight, target.armRight, w),
                Mix(pose.legLeft, target.legLeft, w),  Mix(pose.legRight, target.legRight, w),
                pose.bob + (target.bob - pose.bob) * w};
    }
    Apply(pose);
}

}  // namespace isles
