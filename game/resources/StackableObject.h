#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/resources/ResourceType.h"

namespace isles {

class Collider;
class PiecePoolObject;
class Renderer;
class Rigidbody;
class SphereCollider;
class StackHandler;

// A resource piece: a physical body on the ground that, while the character is near, asks the
// character's stack every half second to take it. Flying and carried pieces have their physics off.
//
// A level keeps few pieces on the ground: a thrown piece that no stack has taken after
// kUnclaimedSeconds shrinks away into its pool, and so does the oldest one when a new piece would
// make more than kMaxLying lie about. However long the character chops, the world stays small.
//
// A lying piece that has stayed still for kRestSeconds settles: its body is switched off and its
// colliders stay where they are as static ones. Pieces landing on a pile of settled pieces then
// rest on it as on the ground instead of waking the whole pile. A settled piece moves again when
// a body other than a piece (the character, an enemy) touches it, when a piece near it leaves the
// ground, or when a resource grows back over it, and settles again once still. A piece touching
// such a body does not settle, and the settled pieces it touches or is pushed into give way.
class StackableObject : public Component {
public:
    static void Describe(ClassInfo<StackableObject>& c);

    // Pieces lying in the level at most, of every kind together.
    static constexpr std::size_t kMaxLying = 64;
    // Seconds of game time a thrown piece waits for a stack before it goes.
    static constexpr float kUnclaimedSeconds = 45.0f;
    // Seconds over which a piece that goes shrinks to nothing.
    static constexpr float kShrinkSeconds = 0.3f;
    // A lying piece slower than this (units, and radians, per second) for kRestSeconds settles;
    // its stillness is looked at every kRestCheckSeconds.
    static constexpr float kRestSpeed = 0.1f;
    static constexpr float kRestSeconds = 0.4f;
    static constexpr float kRestCheckSeconds = 0.1f;
    // How close settled pieces must come to what disturbs them to wake; also how far a woken
    // piece moves before it wakes others.
    static constexpr float kSupportMargin = 0.05f;
    // Pieces lying in the level now, oldest first.
    static std::size_t LyingCount();
    // The pieces lying in the level now, oldest first.
    static std::vector<StackableObject*> LyingPieces();
    // Settled pieces whose bounds come within kSupportMargin of area move again: something there
    // has gone or come, and they may rest on it or stand in its way. Once one of them has moved
    // that far it wakes the settled pieces around it in turn, so a push or a fall travels through
    // a pile as far as the pieces actually move.
    static void WakeSettledIn(const Bounds& area);

    StackableObject() = default;
    // A copy is a fresh piece of the same kind, near no stack.
    StackableObject(const StackableObject& other)
        : Component(other),
          type(other.type),
          _landPop(other._landPop),
          _landPopSeconds(other._landPopSeconds) {}

    // The piece's kind.
    ResourceType type = ResourceType::Wood;

    // Finds the piece's renderer, colliders, body and pool component on its object.
    void Awake() override;
    // The character is near: start asking its stack. Leaving the character stops the asking. A
    // death zone sends the piece back to its pool.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Keeps count of what touches the piece; a body other than a piece wakes it when settled.
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    // A deactivated piece asks no more and lies nowhere.
    void OnDisable() override;
    void OnDestroy() override;

    // The piece was thrown onto the ground: it counts as lying until a stack takes it.
    void OnThrown();
    // The piece leaves the ground: shrinks away and goes back to its pool.
    void Retire();

    // With true: the body on, with gravity and not kinematic, and both colliders on; with false
    // the opposite, and the piece takes no part in the physics.
    void EnableComponents(bool value);
    // The piece has just landed on a back: it swells past its scale there and settles at it.
    void PopOnLand();
    // Ends a pop at once at the piece's own scale. Leaving the back (sold, reset, back to the
    // pool) ends it, so no piece is ever reused at a swollen size.
    void EndPop();

    // Shows or hides the piece.
    void EnableRenderer(bool value);
    // Ends the join attempts and forgets the stack.
    void StopRoutine();
    using Component::StopRoutine;

    Renderer* GetRenderer() const { return _renderer; }
    // Half the size of the piece's bounds at its own scale, even while it pops.
    Vec3 RestExtents() const;
    PiecePoolObject* GetPoolObject() const { return _poolObject; }
    // True while the piece is asking a stack to take it.
    bool IsJoining() const { return _stackRoutine.IsValid(); }
    // True while the piece rests as static colliders, its body switched off.
    bool IsSettled() const { return _settled; }

private:
    // Asks the stack to take the piece, again every half second until stopped.
    Routine Stack_Routine();
    // Retires the piece once it has lain unclaimed long enough.
    Routine Unclaimed_Routine();
    // Settles the piece once it has stayed still long enough.
    Routine Rest_Routine();
    void Settle();
    void EnableColliders(bool value);
    // Switches the body on again and starts watching for rest anew while the piece lies.
    void Unsettle();
    // Wakes the settled pieces this one touches.
    void WakeTouched();
    // True when a body other than a piece touches the piece.
    bool HeldByBody();
    // The piece's bounds in the world, from its renderer (its position alone without one).
    Bounds WorldBounds() const;
    // No longer counts as lying (taken, retired or gone); stopWaiting ends the unclaimed wait,
    // which deactivation has ended already.
    void LeaveGround(bool stopWaiting = true);

    Renderer* _renderer = nullptr;
    SphereCollider* _trigger = nullptr;
    Collider* _mainCollider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    PiecePoolObject* _poolObject = nullptr;
    // A handle: the character may go before the piece does.
    Ref<StackHandler> _stackHandler;
    RoutineHandle _stackRoutine;
    RoutineHandle _unclaimedRoutine;
    RoutineHandle _restRoutine;
    // The solid colliders touching the piece now.
    std::vector<Ref<Collider>> _touching;
    bool _lying = false;
    bool _settled = false;
    // Where a settled piece lies; it does not move until woken.
    Bounds _settledBounds;
    // A piece woken from rest wakes others once it has moved from where it woke. A freshly thrown
    // piece lands on settled ones without waking them.
    bool _disturbed = false;
    // Where it was when it last woke others.
    Bounds _disturbedFrom;
    bool _retiring = false;
    // The local scale the piece has on the ground, given back after it shrank away.
    Vec3 _groundScale = Vec3::One();
    // How far a landing piece swells, as a multiple of its scale, and for how long it pops.
    float _landPop = 1.3f;
    float _landPopSeconds = 0.2f;
    // The scale a running pop settles at; _popping is kept apart from the tween, which the
    // world may end on its own when the piece is deactivated.
    Vec3 _popRest = Vec3::One();
    bool _popping = false;
    Tween _popTween;
};

}  // namespace isles
