#pragma once

#include "framework/runtime/PoolObject.h"

namespace isles {

// What the three piece pool components share: a piece in its pool is inactive, a piece handed out
// is active and physical again, and a piece placed in the level joins its pool at its first frame.
// Each subclass names the one pool of its kind.
class PiecePoolObject : public PoolObject {
public:
    static void Describe(ClassInfo<PiecePoolObject>& c) { c.Base<PoolObject>(); }

    // Hands the piece to the pool of its kind.
    virtual void ReturnToPool() = 0;

    // Pieces present when the level starts fill the pools.
    void Start() override { ReturnToPool(); }
    // Deactivates the piece.
    void OnEnter() override;
    // Activates the piece and switches its physics on again.
    void OnExit() override;
};

}  // namespace isles
