#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace isles {

class StackableObject;

// Sits beside a piece's trigger when that trigger is on a child object. While the piece rests as
// static colliders (its body switched off), the trigger's overlaps reach only the child's own
// object; this passes them on to every component of the piece's object, as its body would. While
// the piece has a body, the body's object hears them directly and this stays quiet, so the piece
// never hears an overlap twice.
class PieceTrigger final : public Component {
public:
    static void Describe(ClassInfo<PieceTrigger>& c) { c.Base<Component>(); }

    PieceTrigger() = default;
    // A copy serves the piece its own Awake names.
    PieceTrigger(const PieceTrigger& other) : Component(other) {}

    void SetPiece(StackableObject& piece) { _piece = &piece; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    // True when the overlap would otherwise miss the piece.
    bool PieceMissesIt() const;
    // Calls hook on every component of the piece's object, taken first as a hook may add or
    // remove components.
    template <typename Hook>
    void PassOn(Hook hook);

    Ref<StackableObject> _piece;
};

}  // namespace isles
