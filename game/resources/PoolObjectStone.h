#pragma once

#include "game/resources/PiecePoolObject.h"

namespace isles {

// The pool component of a stone piece; its pool holds only stone pieces.
class PoolObjectStone final : public PiecePoolObject {
public:
    static void Describe(ClassInfo<PoolObjectStone>& c) { c.Base<PiecePoolObject>(); }

    // Hands the piece to the stone pool.
    void ReturnToPool() override;
};

}  // namespace isles
