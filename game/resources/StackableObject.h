#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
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
class StackableObject : public Component {
public:
    static void Describe(ClassInfo<StackableObject>& c);

    StackableObject() = default;
    // A copy is a fresh piece of the same kind, near no stack.
    StackableObject(const StackableObject& other) : Component(other), type(other.type) {}

    // The piece's kind.
    ResourceType type = ResourceType::Wood;

    // Finds the piece's renderer, colliders, body and pool component on its object.
    void Awake() override;
    // The character is near: start asking its stack. Leaving the character stops the asking. A
    // death zone sends the piece back to its pool.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // A deactivated piece asks no more.
    void OnDisable() override;

    // With true: gravity on, not kinematic, both colliders on; with false the opposite.
    void EnableComponents(bool value);
    // Shows or hides the piece.
    void EnableRenderer(bool value);
    // Ends the join attempts and forgets the stack.
    void StopRoutine();
    using Component::StopRoutine;

    Renderer* GetRenderer() const { return _renderer; }
    PiecePoolObject* GetPoolObject() const { return _poolObject; }
    // True while the piece is asking a stack to take it.
    bool IsJoining() const { return _stackRoutine.IsValid(); }

private:
    // Asks the stack to take the piece, again every half second until stopped.
    Routine Stack_Routine();

    Renderer* _renderer = nullptr;
    SphereCollider* _trigger = nullptr;
    Collider* _mainCollider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    PiecePoolObject* _poolObject = nullptr;
    // A handle: the character may go before the piece does.
    Ref<StackHandler> _stackHandler;
    RoutineHandle _stackRoutine;
};

}  // namespace isles
